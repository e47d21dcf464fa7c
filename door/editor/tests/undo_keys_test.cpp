// Undo (Ctrl-L) and redo (Ctrl-^) of every kind of edit the caller makes from the main loop: the
// undo gives back the bytes and the cursor before the edit, the redo those after it.
#include "door/testing/door_fixture.h"
#include "door/testing/lifecycle_temp_dir.h"
#include "door/testing/undo_round_trip.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// Both string literals and std::string arguments convert to the view; a count of zero or less
// skips the loop and gives an empty string.
std::string repeat(std::string_view text, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

// Keys that keep the caller on line while a command shows a message for a while.
std::vector<std::string> with_pause(std::vector<std::string> chunks, std::string last = {})
{
    for (int i = 0; i < 9; ++i)
        chunks.push_back("\x1c");
    // The closing key goes after the pauses, and an empty one adds no chunk, so a caller can
    // append its own keys after the message.
    if (!last.empty())
        chunks.push_back(last);
    return chunks;
}

// One row of the table: the '|' in before marks the cursor, and edit holds the chunks sent as the
// caller's input.
struct UndoKeysCase {
    // Becomes part of the generated test name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::string before;
    std::vector<std::string> edit;
    std::function<void(DoorFixture&)> setup = {};
    bool local = true;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of a dump of the
// struct's bytes.
void PrintTo(const UndoKeysCase& c, std::ostream* out)
{
    *out << c.name;
}

class UndoKeys : public ::testing::TestWithParam<UndoKeysCase>
{
};

TEST_P(UndoKeys, TakeTheEditBackAndMakeItAgain)
{
    const UndoKeysCase& c = GetParam();
    DoorFixtureOptions options;
    options.local = c.local;
    DoorFixture fixture(options);
    fixture.set_text(c.before);
    // Runs after the text is in place; calling an empty std::function would throw, so rows without
    // a setup skip it.
    if (c.setup)
        c.setup(fixture);
    const UndoRoundTrip trip = undo_round_trip(fixture, c.edit);
    // Without this check, an edit that did nothing would pass both comparisons below, since all
    // four states would be equal.
    EXPECT_NE(trip.edited, trip.before) << "the edit changed nothing";
    EXPECT_EQ(trip.undone, trip.before);
    EXPECT_EQ(trip.redone, trip.edited);
}

const std::string right(keys::right);
// With a space and seven b's this fills 78 columns, exactly max_line_columns, so the first
// character typed after it already forces a wrap.
const std::string a70 = std::string(70, 'a');

const UndoKeysCase undo_keys_cases[] = {
    {"typing_a_word", "ab|\r\n", {"xyz"}},
    {"typing_with_a_wrap", a70 + " bbbbbbb|\ncc\r\n", {"de"}},
    {"a_graphics_character", "a|b\r\n", {keys::ctrl('G'), "200\r"}},
    {"delete", "a|bc\r\n", {std::string(keys::del)}},
    {"delete_joining_lines", "one|\r\ntwo\r\n", {std::string(keys::del)}},
    {"backspace", "ab|c\r\n", {"\b"}},
    {"backspace_joining_paragraphs", "one\r\n|two three\r\n", {"\b"}},
    {"ctrl_y", "one\r\ntw|o\r\nthree\r\n", {keys::ctrl('Y')}},
    {"enter", "alpha be|ta gamma\ndelta\r\n", {"\r"}},
    {"ctrl_j", "one\r\ntw|o\r\n", {"\n"}},
    {"centre", "a|b\r\n", {keys::ctrl('C')}},
    {"right_justify", "a|b\r\n", {keys::ctrl('T')}},
    {"a_macro", "a|b\r\n", {std::string(keys::f1)},
     [](DoorFixture& f) {
         // F1 plays the first slot, so the row fills index 0 and sets the count to cover it.
         f.door.macros.macros[0] = "Hello ";
         f.door.macros.count = 1;
     }},
    {"block_cut", "aaa |bbb ccc\r\n",
     with_pause({keys::ctrl('B'), "t\r" + repeat(right, 3) + "\r"}, "\x1b")},
    {"block_erase", "aaa |bbb ccc\r\n",
     with_pause({keys::ctrl('B'), "e\r" + repeat(right, 3) + "\r"}, "\x1b")},
    {"block_paste", "aaa |ccc\r\n", {keys::ctrl('B'), "p\r", "\x1b"},
     [](DoorFixture& f) { f.door.clipboard = BlockClipboard{"bbb ", true}; }},
    {"replace", "|The cat sat\r\n", with_pause({keys::ctrl('S'), "r", "cat\r", "dog\r", "y"})},
    {"replace_all", "|a cat, a cat\r\n", with_pause({keys::ctrl('S'), "p", "cat\r", "dog\r"})},
    {"slash_n_erases_the_text", "text\r\n/n|", {"\r", "y"}},
    {"the_file_menus_new", "some te|xt\r\n", {"\x1b", "n"}},
    {"an_upload", "first\r\n|last\r\n", {"\x1b", "u", "up\r\nloaded\r\n\x1a"}, {}, false},
};

INSTANTIATE_TEST_SUITE_P(EveryEdit, UndoKeys, ::testing::ValuesIn(undo_keys_cases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(UndoKeys, EachCutAndPasteOfOneBlockMenuIsAStepOfItsOwn)
{
    DoorFixture fixture;
    fixture.set_text("aaa |bbb ccc\r\n");
    // Three moves right from the first b mark four bytes, "bbb ", because the character under the
    // cursor belongs to the block.
    std::vector<std::string> chunks =
        with_pause({keys::ctrl('B'), "t\r" + repeat(right, 3) + "\r"});
    chunks.push_back("p" + std::string(keys::end) + "\r");
    chunks.push_back("\x1b");
    // Sent once, after Esc has left the menu. If the cut and the paste shared a step, this would
    // also bring "bbb " back.
    chunks.push_back("\x0c");
    fixture.feed(chunks);
    fixture.run();
    // The cursor goes back to where the cut left it.
    EXPECT_EQ(fixture.marked_text(), "aaa ccc|\r\n") << "the paste taken back, the cut kept";
}

TEST(UndoKeys, TypingIsTakenBackAWordAtATime)
{
    DoorFixture fixture;
    fixture.set_text("|");
    fixture.type({"one two three", "\x0c", "\x0c"});
    // Two undos remove "three" and "two ", so the space after a word belongs to that word's step.
    EXPECT_EQ(fixture.marked_text(), "one |\n");
}

TEST(UndoKeys, TwoHundredStepsGoBackToTheStart)
{
    DoorFixture fixture;
    fixture.set_text("start\r\n|\n");
    std::string words;
    // Enter follows every ninth word, which keeps a line within 45 columns, so no word wrap mixes
    // into the steps.
    for (int word = 0; word < 220; ++word)
        words += "w" + std::to_string(word) + (word % 9 == 8 ? "\r" : " ");
    // One undo for each of the 220 words and one for each of the 24 Enters, 244 in all.
    fixture.type({words, std::string(220 + 220 / 9, '\x0c')});
    EXPECT_EQ(fixture.marked_text(), "start\r\n|\n");
}

TEST(UndoKeys, NothingToTakeBackOrMakeAgainDoesNothing)
{
    DoorFixture fixture;
    fixture.set_text("te|xt\r\n");
    // Drops the output sent so far, so the search for a bell below sees only what the two keys
    // caused.
    fixture.scripted.clear_sent();
    fixture.type({"\x0c", "\x1e"});
    EXPECT_EQ(fixture.marked_text(), "te|xt\r\n");
    EXPECT_EQ(fixture.scripted.sent().find('\x07'), std::string::npos);
}

TEST(UndoKeys, UndoFarAboveTheWindowBringsTheWindowBack)
{
    DoorFixture fixture;
    fixture.set_text("|" + numbered_lines(60), 0);
    // The deleted line is the first one, and two pages down move the window off it before the
    // undo.
    fixture.type({keys::ctrl('Y'), repeat(keys::page_down, 2), "\x0c"});
    EXPECT_EQ(fixture.marked_text(), "|" + numbered_lines(60));
    EXPECT_EQ(fixture.door.cursor.top_line, 0);
    EXPECT_EQ(fixture.row_text(3), "line 0");
}

// A file loaded with -F is where the history starts: undo does not take the load back.
TEST(UndoKeys, UndoStopsAtTheLoadedFile)
{
    // Declared before the fixture and so destroyed after it, which lets the directory outlive the
    // door that loads from it.
    LifecycleTempDir dir;
    dir.write("letter.txt", numbered_lines(3));
    DoorFixture fixture;
    fixture.door.settings.load_path = dir.file("letter.txt");
    fixture.door.settings.load_path_from_option = true;
    // The "!" shows where typing continues after two undos: had they taken the load back, it would
    // stand alone in the text.
    fixture.type({"\x0c\x0c!"});
    EXPECT_EQ(fixture.marked_text(), numbered_lines(3) + "!|\n");
}

} // namespace
