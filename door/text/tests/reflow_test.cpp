/*
 * Checks how edit_support::reflow_until re-wraps a text to 78 columns and how break_long_words
 * prepares it. The table rows share one parameterized test that compares the bytes, the breaks
 * less the joins and the length; the single tests after it take over-long words, full buffers and
 * a lost final return. Each reflow goes through reflow_whole, which rebuilds the line table
 * afterwards, because the line count is read from that table.
 */
#include "door/testing/text_fixture.h"
#include "door/text/edit_support.h"
#include "door/testing/text_invariants.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

constexpr uint32_t everything = UINT32_MAX;

// The reflow with every byte taken as changed: from the line to the end of the text.
int reflow_whole(TextStore& text, int line)
{
    const edit_support::ReflowOutcome outcome =
        edit_support::reflow_until(text, line, everything, nullptr);
    rebuild_line_table(text, line);
    return outcome.breaks - outcome.joins;
}

struct ReflowCase {
    const char* name;
    std::string before;
    int line;
    std::string after;
    int result; // breaks minus joins
};

std::string codes(int count) // Ctrl-A colour codes, two bytes each
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += "\x01R";
    return out;
}

// GoogleTest finds this through the namespace of ReflowCase and prints the name where it would
// otherwise dump the bytes.
void PrintTo(const ReflowCase& row, std::ostream* out)
{
    *out << row.name;
}

class ReflowTable : public testing::TestWithParam<ReflowCase> {};

// A join puts a space over a soft return and a break does the reverse, so no row may change the
// number of bytes.
TEST_P(ReflowTable, RewrapsAndKeepsTheLength)
{
    const ReflowCase& c = GetParam();
    Editor editor = make_editor(c.before);
    const uint32_t length = editor.text.length();
    EXPECT_EQ(reflow_whole(editor.text, c.line), c.result);
    EXPECT_EQ(text_bytes(editor.text), expand(c.after));
    EXPECT_EQ(editor.text.length(), length);
    // reflow_whole gets no cursor, so this field still dates from the old lines and is reset
    // before the check.
    editor.cursor.bottom_line = 0;
    EXPECT_EQ(check_invariants(editor.text, editor.cursor), "");
}

// In the rows, {a*10} {b*67} is 10 + 1 + 67 = 78 columns and stays, while {b*68} makes 79 and
// moves down. A result of 0 can also hide one join and one break, as when {b*7} comes up and {c*5}
// goes down. "\xFF" is closed before "bb" because the hex escape would otherwise swallow the b's.
const ReflowCase reflow_cases[] = {
    {"a_line_of_78_stays", "{a*78}\n", 0, "{a*78}\n", 0},
    {"a_word_ending_at_the_margin_stays", "{a*10} {b*67}\n", 0, "{a*10} {b*67}\n", 0},
    {"a_word_crossing_the_margin_moves_down", "{a*10} {b*68}\n", 0, "{a*10}\n{b*68}\n", 1},
    {"short_lines_join", "aa\nbb\ncc\n", 0, "aa bb cc\n", -2},
    {"the_next_word_comes_up_when_it_fits", "{a*70}\n{b*7} {c*5}\n", 0,
     "{a*70} {b*7}\n{c*5}\n", 0},
    {"the_next_word_stays_when_it_does_not_fit", "{a*70}\n{b*8} {c*5}\n", 0,
     "{a*70}\n{b*8} {c*5}\n", 0},
    // The soft return the reflow itself put into an over-long word is found again.
    {"a_break_inside_a_long_word_stays", "{a*78}\n{a*5} b\n", 0, "{a*78}\n{a*5} b\n", 0},
    {"the_nearest_space_in_a_run_of_spaces", "{a*70}{ *10}b\n", 0, "{a*70}{ *8}\n b\n", 1},
    {"a_leading_space_breaks_before_a_full_word", " {a*78}\n", 0, "\n{a*78}\n", 1},
    {"hard_returns_are_never_joined", "aa\r\nbb\r\n", 0, "aa\r\nbb\r\n", 0},
    {"an_empty_text", "\n", 0, "\n", 0},
    {"empty_soft_lines_are_taken_as_spaces", "abc\n\ndef\n", 0, "abc  def\n", -2},
    {"a_line_break_mark_is_not_crossed", "aa\xFF" "bb\ncc\n", 0, "aa\xFF" "bb cc\n", -1},
    {"a_full_line_before_a_mark_stays", "{a*78}\xFF{b*10}\n", 0, "{a*78}\xFF{b*10}\n", 0},
    {"a_fixed_space_is_not_a_break", "x {a*40}\x02{b*37}\n", 0, "x\n{a*40}\x02{b*37}\n", 1},
    {"ctrl_a_codes_fill_two_columns", codes(38) + "\nx\n", 0, codes(38) + " x\n", -1},
    {"ctrl_a_codes_push_a_word_down", codes(38) + "\nxy\n", 0, codes(38) + "\nxy\n", 0},
    {"a_cr_at_the_margin_is_not_broken", "{a*10} {b*67}\r\n", 0, "{a*10} {b*67}\r\n", 0},
    {"earlier_lines_are_left_alone", "aa\nbb\ncc\n", 1, "aa\nbb cc\n", -1},
};

INSTANTIATE_TEST_SUITE_P(Reflow, ReflowTable, testing::ValuesIn(reflow_cases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Reflow, AWordLongerThanALineIsBrokenAfterItsSeventyEighthCharacter)
{
    // Only a word that no operation of the store broke first reaches the reflow whole: the
    // soft return is then inserted rather than put over a character.
    Editor editor = make_editor("x {a*80} y\n");
    // One break replaces the space after x, the other is inserted after 78 a's, so this text grows
    // by one byte.
    EXPECT_EQ(reflow_whole(editor.text, 0), 2);
    EXPECT_EQ(text_bytes(editor.text), expand("x\n{a*78}\n{a*2} y\n"));
    EXPECT_EQ(check_invariants(editor.text, editor.cursor), "");
}

TEST(Reflow, BreakLongWordsPrepareTheSameLinesWithoutChangingTheReflow)
{
    Editor editor = make_editor("x {a*160}\n");
    // The 160 a's need returns after 78 and 156, which leaves 4. The space after x is not touched
    // until the reflow turns it into the third break, so the length stays the same from here on.
    EXPECT_EQ(edit_support::break_long_words(editor.text, 0, everything, nullptr), 2);
    const uint32_t length = editor.text.length();
    reflow_whole(editor.text, 0);
    EXPECT_EQ(editor.text.length(), length);
    EXPECT_EQ(text_bytes(editor.text), expand("x\n{a*78}\n{a*78}\n{a*4}\n"));
}

TEST(Reflow, BreakLongWordsInsertsNothingWithoutRoomForAll)
{
    Editor editor = make_editor("{a*80}\n", 1); // 81 bytes in a capacity of 82
    EXPECT_EQ(edit_support::break_long_words(editor.text, 0, everything, nullptr), -1);
    EXPECT_EQ(text_bytes(editor.text), expand("{a*80}\n"));
}

TEST(Reflow, AFullBufferIsRewrappedInPlace)
{
    // 10 + 1 + 69 characters and the LF fill all but the byte kept for the closing zero. The break
    // still succeeds because it only overwrites the space.
    Editor editor = make_editor("{a*10} {b*69}\n", 1); // capacity 82, text 81
    ASSERT_EQ(editor.text.length(), editor.text.capacity() - 1);
    EXPECT_EQ(reflow_whole(editor.text, 0), 1);
    EXPECT_EQ(text_bytes(editor.text), expand("{a*10}\n{b*69}\n"));
    EXPECT_EQ(editor.text.buffer()[editor.text.length()], 0);
    // Two lines in a store of one: an operation refuses such a re-wrap.
    EXPECT_EQ(editor.text.line_count(), 2);
    EXPECT_FALSE(edit_support::within_limits(editor.text));
}

TEST(Reflow, AFullBufferWithAnUnbrokenWordStaysInsideTheBuffer)
{
    Editor editor = make_editor("{a*80}\n", 1);
    reflow_whole(editor.text, 0);
    EXPECT_EQ(editor.text.length(), editor.text.capacity() - 1);
    // With no byte free for an insertion, the soft return takes the place of the 79th a: 78 + 1 +
    // 1 + 1 is still 81 bytes.
    EXPECT_EQ(text_bytes(editor.text), expand("{a*78}\n{a*1}\n"));
}

TEST(Reflow, RestoresTheFinalReturnOfATextThatLostIt)
{
    Editor editor = make_editor("abc\n");
    TextStore::Raw text(editor.text); // a caller cut the final LF away
    text.buffer[3] = 0;
    text.length = 3;
    reflow_whole(editor.text, 0);
    EXPECT_EQ(text_bytes(editor.text), "abc\n");
}

} // namespace
