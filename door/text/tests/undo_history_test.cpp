/*
 * Checks that the undo history can take back and repeat each kind of edit, bytes and cursor alike.
 * Recorded joins an editor to a history and wraps every edit between begin, which gets the cursor
 * before the change, and end, which gets the text and cursor after it. The table runs one edit per
 * row through undo and redo. The tests after it cover how typing is grouped into steps, when steps
 * are dropped, and what happens when the text changes outside the history's sight.
 */
#include "door/text/undo_history.h"

#include "door/testing/text_fixture.h"
#include "door/text/edit_support.h"
#include "door/testing/text_invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using Edit = std::function<void(Editor&)>;

// An editor whose history listens, with each edit recorded as the main loop records a key.
struct Recorded {
    // The history is attached after make_editor has filled the text, so the starting text is not a
    // step that could be undone.
    explicit Recorded(std::string_view marked, int max_lines = max_text_lines)
        : editor(make_editor(marked, max_lines))
    {
        history.attach(editor.text);
    }
    // A typed value of 0 marks an edit that is not typing; it gets a step of its own and ends the
    // word being typed.
    void edit(const Edit& change, uint8_t typed = 0)
    {
        history.begin(editor.cursor);
        change(editor);
        history.end(editor.text, editor.cursor, typed);
    }
    // Keys as press takes them; the characters among them count as typed, as in the main loop.
    void type(std::string_view keys)
    {
        for (const char key : keys) {
            // Without the cast, bytes above 127 would be negative where char is signed and would
            // fail the test against the blank.
            const auto code = static_cast<uint8_t>(key);
            const bool typed = code == '\t' || (code >= ' ' && code != 127);
            edit([key](Editor& e) { press(e, key); }, typed ? code : 0);
        }
    }
    bool undo() { return history.undo(editor.text, editor.cursor).has_value(); }
    bool redo() { return history.redo(editor.text, editor.cursor).has_value(); }
    std::string marked() const { return marked_text(editor); }

    Editor editor;
    UndoHistory history;
};

Edit keys(std::string keys)
{
    // The string is captured by value because the returned edit runs long after this call has
    // ended.
    return [keys](Editor& e) { press_keys(e, expand(keys)); };
}

struct UndoCase {
    const char* name;
    const char* before;
    Edit edit;
};

void PrintTo(const UndoCase& row, std::ostream* out)
{
    *out << row.name;
}

class UndoTable : public testing::TestWithParam<UndoCase> {};

// Undo gives back the bytes and the cursor before the edit, redo those after it, and each keeps
// the invariants.
TEST_P(UndoTable, UndoAndRedoGiveBackTheTextAndCursor)
{
    // All keys of a row are pressed inside one edit, so even several of them must make exactly one
    // step.
    const UndoCase& c = GetParam();
    Recorded recorded(c.before);
    const std::string before = recorded.marked();
    recorded.edit(c.edit);
    const std::string after = recorded.marked();
    // An edit that changed nothing would leave no step, and the undo below would then fail for a
    // misleading reason.
    ASSERT_NE(after, before);
    ASSERT_EQ(recorded.history.steps(), 1u);
    ASSERT_TRUE(recorded.undo());
    EXPECT_EQ(recorded.marked(), before);
    EXPECT_EQ(check_invariants(recorded.editor.text, recorded.editor.cursor), "");
    ASSERT_TRUE(recorded.redo());
    EXPECT_EQ(recorded.marked(), after);
    EXPECT_EQ(check_invariants(recorded.editor.text, recorded.editor.cursor), "");
    // The only step has been redone, so nothing is left to repeat.
    EXPECT_FALSE(recorded.redo());
}

// The rows favour edits that change bytes far from the cursor. In typing_with_a_wrap the line is
// full at 70 + 1 + 7 = 78, so "cd" pushes the second word down, where 9 + 1 + 60 columns let it
// join the next line; undo has to reverse the break and the join along with the two characters.
const UndoCase undo_cases[] = {
    {"typing", "ab|c\n", keys("x")},
    {"typing_with_a_wrap", "{a*70} {b*7}|\n{c*60}\n", keys("cd")},
    {"typing_over_a_full_paragraph", "|{a*70} {b*7}\n{c*70}\n{d*20}\r\nnext\n", keys("x")},
    {"overwrite", "a|bcd\n", keys("\x16xy")},
    {"tab", "a|b\n", keys("\t")},
    {"enter_rewraps_the_rest", "{a*30} {b*30} |{c*10}\n{d*40}\n", keys("\r")},
    {"ctrl_j", "one\r\ntw|o\n", keys("\n")},
    {"ctrl_y_in_the_middle", "one\r\ntw|o\r\nthree\n", keys("\x19")},
    {"ctrl_y_on_the_last_line", "one\r\ntw|o\n", keys("\x19")},
    {"delete_a_character", "a|bc\n", keys("\x7f")},
    {"delete_joins_and_rewraps", "{a*40}|\n{b*20} {c*30}\n", keys("\x7f")},
    {"delete_a_hard_return", "one|\r\ntwo\n", keys("\x7f")},
    {"backspace", "ab|c\n", keys("\b")},
    {"backspace_joins_two_paragraphs", "one\r\n|two three\n", keys("\b")},
    {"centre", "a|b\n", keys("\x03")},
    {"right_justify", "a|b\n", keys("\x14")},
    {"macro", "a|b\n", [](Editor& e) { insert_macro(e.text, e.cursor, "Hello\rworld "); }},
    {"slash_command_removed", "/s|\n", [](Editor& e) { remove_slash_command(e.text, e.cursor); }},
    {"paste", "|one two\n",
     [](Editor& e) { insert_bytes(e.text, 0, 4, expand("{p*90} pasted\r\n")); }},
    {"quote_line", "one\r\n|two\n",
     [](Editor& e) { insert_unwrapped(e.text, 1, line_start(e.text, 1), " > quoted\r\n"); }},
    {"cut", "one two |three four\n", [](Editor& e) { erase_bytes(e.text, 0, 4, 8); }},
    {"replace", "the |cat sat\n", [](Editor& e) { replace_bytes(e.text, 0, 4, 3, "dog"); }},
    {"whole_text_replaced", "one\r\ntw|o\n",
     [](Editor& e) { set_text(e.text, e.cursor, "an upload\r\nof two lines\r\n"); }},
    {"erased", "one\r\ntw|o\n", [](Editor& e) { clear_text(e.text, e.cursor); }},
};

INSTANTIATE_TEST_SUITE_P(EveryEdit, UndoTable, testing::ValuesIn(undo_cases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(UndoHistory, TypingIsOneStepPerWordWithTheBlanksAfterIt)
{
    Recorded recorded("|\n");
    // The steps are "one ", "two  " with both blanks, and "three": a new one starts at the first
    // letter after a blank.
    recorded.type("one two  three");
    EXPECT_EQ(recorded.history.steps(), 3u);
    ASSERT_TRUE(recorded.undo());
    EXPECT_EQ(recorded.marked(), "one two  |\n");
    ASSERT_TRUE(recorded.undo());
    EXPECT_EQ(recorded.marked(), "one |\n");
    ASSERT_TRUE(recorded.undo());
    EXPECT_EQ(recorded.marked(), "|\n");
    EXPECT_FALSE(recorded.undo());
}

TEST(UndoHistory, TypingElsewhereOrAfterAnotherEditStartsANewStep)
{
    Recorded recorded("ab|\n");
    recorded.type("cd");
    recorded.editor.cursor.column = 1; // the caller moved
    recorded.type("xy");
    recorded.type("\b");
    recorded.type("z");
    EXPECT_EQ(recorded.marked(), "xz|abcd\n");
    // The four steps are "cd", "xy", the backspace and "z". The moved cursor separates the first
    // two, and the backspace keeps "z" from joining "xy".
    EXPECT_EQ(recorded.history.steps(), 4u);
    ASSERT_TRUE(recorded.undo());
    EXPECT_EQ(recorded.marked(), "x|abcd\n");
    ASSERT_TRUE(recorded.undo());
    EXPECT_EQ(recorded.marked(), "xy|abcd\n");
}

TEST(UndoHistory, ARefusedEditLeavesNoStep)
{
    // The only line allowed is already full, so both the x and the return would need a second one
    // and are refused.
    Recorded recorded("{a*78}|\n", 1);
    recorded.type("x\r");
    EXPECT_EQ(recorded.marked(), expand("{a*78}|\n"));
    EXPECT_EQ(recorded.history.steps(), 0u);
    EXPECT_FALSE(recorded.undo());
}

TEST(UndoHistory, ANewEditDropsWhatWasUndone)
{
    Recorded recorded("|\n");
    recorded.type("one two");
    // This takes back "two" alone; the x typed next replaces that future, so there is nothing to
    // redo.
    ASSERT_TRUE(recorded.undo());
    recorded.type("x");
    EXPECT_FALSE(recorded.redo());
    EXPECT_EQ(recorded.marked(), "one x|\n");
}

TEST(UndoHistory, UndoingEveryStepGivesTheStartingText)
{
    Recorded recorded("first line\r\n|\n");
    for (int word = 0; word < 300; ++word) {
        recorded.type("w" + std::to_string(word) + " ");
        // Adds a return after words 0, 37, 74 and so on, so the steps include paragraph breaks as
        // well as words. The total stays far below max_steps, which is why undo can reach the very
        // start.
        if (word % 37 == 0)
            recorded.type("\r");
    }
    ASSERT_GE(recorded.history.steps(), 300u);
    while (recorded.undo()) {
    }
    EXPECT_EQ(recorded.marked(), "first line\r\n|\n");
    while (recorded.redo()) {
    }
    EXPECT_EQ(check_invariants(recorded.editor.text, recorded.editor.cursor), "");
    EXPECT_EQ(recorded.history.undone_steps(), 0u);
}

TEST(UndoHistory, KeepsTheLatestThousandSteps)
{
    Recorded recorded("|\n");
    // Alternating x and backspace keeps the keys from merging into one word, so each is a step.
    // The first five of the 1005 are dropped, and after x, backspace, x, backspace, x the text is
    // "x".
    for (int step = 0; step < 1005; ++step)
        recorded.type(step % 2 == 0 ? "x" : "\b");
    EXPECT_EQ(recorded.history.steps(), UndoHistory::max_steps);
    while (recorded.undo()) {
    }
    EXPECT_EQ(recorded.marked(), "x|\n"); // the state after the first five steps
}

TEST(UndoHistory, KeepsTwoHundredStepsOfAnySize)
{
    Recorded recorded("|\n");
    // Each step replaces 22,000 bytes by as many: 200 of them hold more than max_bytes.
    for (int step = 0; step < 210; ++step)
        recorded.edit([step](Editor& e) {
            // 22,000 bytes without a return are split by marks into 283 lines, well within the
            // default limit. The letter changes at each step, so no step is empty.
            set_text(e.text, e.cursor, std::string(22000, static_cast<char>('a' + step % 26)));
        });
    // The byte limit would allow fewer steps, but min_steps takes precedence over it.
    EXPECT_EQ(recorded.history.steps(), UndoHistory::min_steps);
    int undone = 0;
    while (recorded.undo())
        ++undone;
    EXPECT_EQ(undone, 200);
}

TEST(UndoHistory, ATextChangedBehindItsBackIsNeverDamaged)
{
    Recorded recorded("|\n");
    recorded.type("one two");
    // Index 5 is the w of "two". The last step expects its inserted bytes there and finds "tXo",
    // so undo refuses, and the older step goes too even though its own bytes still match.
    TextStore::Raw(recorded.editor.text).buffer[5] = 'X'; // not through the store's operations
    const std::string changed = recorded.marked();
    EXPECT_FALSE(recorded.undo());
    EXPECT_EQ(recorded.marked(), changed);
    EXPECT_EQ(recorded.history.steps(), 0u);
}

TEST(UndoHistory, ANewTextStartsTheHistoryAgain)
{
    Recorded recorded("|\n");
    recorded.type("one");
    // Called outside begin and end, this replaces the text the recorded steps refer to. The x
    // typed next leaves no step, the y does, so undo goes back to "x" and no further.
    allocate_text(recorded.editor.text, recorded.editor.cursor, 20);
    recorded.type("x");
    EXPECT_EQ(recorded.history.steps(), 0u);
    recorded.type("y");
    ASSERT_TRUE(recorded.undo());
    EXPECT_EQ(recorded.marked(), "x|\n");
}

} // namespace
