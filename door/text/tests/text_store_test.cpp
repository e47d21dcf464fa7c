/*
 * Exercises the text store from allocation to release: its line measures, set_text, the splice
 * operations and the invariant checker the other tests rely on. Most tests build an editor from a
 * readable string, run one or more operations and compare the resulting bytes, then call
 * check_invariants, which returns an empty string or a message naming a fault. The splice tests
 * also show that a refused operation returns false and leaves the bytes alone. The last test
 * damages texts on purpose, to prove that the checker does report faults.
 */
#include "door/testing/text_fixture.h"
#include "door/text/edit_support.h"
#include "door/testing/text_invariants.h"

#include <gtest/gtest.h>

namespace {

TEST(TextStore, AllocatesTheEmptyText)
{
    TextStore text;
    EditCursor cursor;
    // A value other than the expected 0, so that the later check shows allocate_text resets the
    // cursor.
    cursor.line = 7;
    ASSERT_TRUE(allocate_text(text, cursor, 100));
    // Each line gets 81 bytes and one more is added for the whole text, so 100 lines give 8101.
    EXPECT_EQ(text.capacity(), 100u * 81 + 1);
    EXPECT_EQ(text.buffer().size(), text.capacity());
    EXPECT_EQ(text_bytes(text), "\n");
    EXPECT_EQ(text.line_count(), 1);
    EXPECT_EQ(text.lines()[0].length, 1);
    EXPECT_TRUE(text.insert_mode());
    EXPECT_EQ(cursor.line, 0);
    EXPECT_EQ(cursor.column, 1);
    EXPECT_EQ(check_invariants(text, cursor), "");
}

TEST(TextStore, ALineLimitOutsideOneTo500IsBroughtInside)
{
    for (const auto& [asked, used] : {std::pair{0, 1}, {-5, 1}, {1, 1}, {900, 500}}) {
        TextStore text;
        EditCursor cursor;
        ASSERT_TRUE(allocate_text(text, cursor, asked));
        EXPECT_EQ(text.max_lines(), used) << asked;
        EXPECT_EQ(check_invariants(text, cursor), "") << asked;
        // Even the smallest store, of one line, must have room for a key.
        EXPECT_TRUE(type_key(text, cursor, 'x').applied) << asked;
    }
}

TEST(TextStore, ClearAndRelease)
{
    Editor editor = make_editor("abc\r\nde|f\n");
    editor.text.set_insert_mode(false);
    clear_text(editor.text, editor.cursor);
    EXPECT_EQ(marked_text(editor), "|\n");
    EXPECT_FALSE(editor.text.insert_mode()); // the mode belongs to the caller
    EXPECT_EQ(check_invariants(editor.text, editor.cursor), "");
    release_text(editor.text);
    EXPECT_TRUE(editor.text.buffer().empty());
    EXPECT_EQ(text_bytes(editor.text), "");
}

TEST(TextStore, LineMeasures)
{
    const Editor editor = make_editor("ab cd\r\nxy\xFF" "z w\n");
    const TextStore& text = editor.text;
    ASSERT_EQ(text.line_count(), 3);
    EXPECT_EQ(text.lines()[0].length, 7);
    EXPECT_EQ(visible_length(text, 0), 5);
    EXPECT_EQ(first_word_length(text, 0), 2);
    EXPECT_TRUE(ends_with_hard_return(text, 0));
    EXPECT_EQ(text.lines()[1].length, 3); // "xy" and the mark
    EXPECT_EQ(visible_length(text, 1), 2);
    EXPECT_EQ(first_word_length(text, 1), 2); // a word ends at the mark
    EXPECT_FALSE(ends_with_hard_return(text, 1));
    EXPECT_FALSE(ends_with_hard_return(text, 2));
    EXPECT_EQ(line_start(text, 2), 10u);
    EXPECT_EQ(visible_length(text, 9), 0); // outside the table: an empty line
    EXPECT_EQ(line_of_position(text, 0), 0);
    EXPECT_EQ(line_of_position(text, 6), 0); // the LF of the hard return
    EXPECT_EQ(line_of_position(text, 7), 1);
    EXPECT_EQ(line_of_position(text, 10), 2);
    // A position past the end belongs to the last line.
    EXPECT_EQ(line_of_position(text, 99), 2);
}

TEST(TextStore, RebuildCountsLinesBeyondTheTable)
{
    Editor editor = make_editor("\n");
    std::string many(600, '\n');
    set_text(editor.text, editor.cursor, many); // keeps 500
    EXPECT_EQ(editor.text.line_count(), 500);
    // A raw insertion of more lines, then the rebuild a loader does.
    insert_raw(editor.text, 0, std::string(50, '\n'));
    rebuild_line_table(editor.text, 0);
    // The rebuild counts past max_lines instead of stopping at 500, so an excess stays visible to
    // whoever checks the limits.
    EXPECT_EQ(editor.text.line_count(), 550);
}

struct SetTextCase {
    const char* name;
    std::string bytes;
    int max_lines;
    std::string text;
};

void PrintTo(const SetTextCase& row, std::ostream* out)
{
    *out << row.name;
}

class SetTextTable : public testing::TestWithParam<SetTextCase> {};

// The text starts as "abc" with the cursor behind it, so each row also shows that old content is
// replaced and the cursor goes back to the start.
TEST_P(SetTextTable, KeepsWhatFits)
{
    const SetTextCase& c = GetParam();
    Editor editor = make_editor("abc|\n", c.max_lines);
    set_text(editor.text, editor.cursor, c.bytes);
    EXPECT_EQ(text_bytes(editor.text), expand(c.text));
    EXPECT_EQ(editor.cursor.line, 0);
    EXPECT_EQ(editor.cursor.column, 1);
    EXPECT_EQ(check_invariants(editor.text, editor.cursor), "");
}

// A mark is an added byte: 100 a's become 78, the mark and 22. With max_lines 1 the text is cut
// after the mark, which then has to become an LF because a text ends with one. The row with a NUL
// passes its size, since a string built from the bare literal would stop at the NUL.
const SetTextCase set_text_cases[] = {
    {"ends_with_a_soft_return", "one\r\ntwo", 500, "one\r\ntwo\n"},
    {"keeps_a_final_lf", "one\r\n", 500, "one\r\n"},
    {"an_empty_text", "", 500, "\n"},
    {"drops_nul_bytes", std::string("a\0b\n", 4), 500, "ab\n"},
    {"marks_a_long_line", expand("{a*100}\r\n"), 500, expand("{a*78}\xFF{a*22}\r\n")},
    {"a_line_of_78_is_not_marked", expand("{a*78}\n"), 500, expand("{a*78}\n")},
    {"keeps_max_lines_lines", "a\nb\nc\n", 2, "a\nb\n"},
    {"a_mark_ending_the_last_kept_line_becomes_lf", expand("{a*100}\n"), 1, expand("{a*78}\n")},
    {"a_cr_without_lf_ends_its_line", "a\rb\r", 500, "a\r\nb\r\n"},
};

INSTANTIATE_TEST_SUITE_P(SetText, SetTextTable, testing::ValuesIn(set_text_cases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(TextSplice, InsertBytesReflowsFromTheLine)
{
    Editor editor = make_editor("{a*70} b\n");
    // Position 71 is the b. The line would become 70 + 1 + 8 = 79 columns wide, so the space at 70
    // turns into the soft return.
    ASSERT_TRUE(insert_bytes(editor.text, 0, 71, "xxxxxxxx "));
    EXPECT_EQ(text_bytes(editor.text), expand("{a*70}\nxxxxxxxx b\n"));
    EXPECT_EQ(check_invariants(editor.text, editor.cursor), "");
}

TEST(TextSplice, InsertBytesBreaksAPastedLongWord)
{
    Editor editor = make_editor("x\n");
    ASSERT_TRUE(insert_bytes(editor.text, 0, 0, expand("{a*100} ")));
    EXPECT_EQ(text_bytes(editor.text), expand("{a*78}\n{a*22} x\n"));
    EXPECT_EQ(check_invariants(editor.text, editor.cursor), "");
}

TEST(TextSplice, InsertBytesIsRefusedBeyondTheLimits)
{
    // Beyond the line limit: the text is left as it was.
    Editor editor = make_editor("a\r\nb\r\n", 3);
    // Two lines plus two would be four in a store of three; the single line inserted next just
    // fits.
    EXPECT_FALSE(insert_bytes(editor.text, 1, 3, "1\r\n2\r\n"));
    EXPECT_EQ(text_bytes(editor.text), "a\r\nb\r\n");
    EXPECT_TRUE(insert_bytes(editor.text, 1, 3, "1\r\n"));
    EXPECT_EQ(text_bytes(editor.text), "a\r\n1\r\nb\r\n");
    // Beyond the capacity (163 bytes for two lines).
    editor = make_editor("\n", 2);
    // 162 bytes and the final LF already make 163, which leaves no byte for the closing zero, let
    // alone for the returns so long a word needs.
    EXPECT_FALSE(insert_bytes(editor.text, 0, 0, std::string(162, 'a')));
    EXPECT_EQ(text_bytes(editor.text), "\n");
    EXPECT_EQ(check_invariants(editor.text, editor.cursor), "");
}

TEST(TextSplice, InsertUnwrappedAddsAQuotedLineWithoutReflow)
{
    // The short soft-return lines below stay as they are: no reflow.
    Editor editor = make_editor("ab\ncd\n");
    ASSERT_TRUE(insert_unwrapped(editor.text, 1, 3, " > quoted\r\n"));
    EXPECT_EQ(text_bytes(editor.text), "ab\n > quoted\r\ncd\n");
    // After the last line.
    ASSERT_TRUE(insert_unwrapped(editor.text, 3, editor.text.length(), "end\r\n"));
    EXPECT_EQ(text_bytes(editor.text), "ab\n > quoted\r\ncd\nend\r\n");
    // A line that grows beyond 78 gets a line break mark.
    ASSERT_TRUE(insert_unwrapped(editor.text, 0, 0, expand("{a*80}")));
    // The first 84 bytes are the whole first paragraph: 78 a's, the mark, 2 a's, "ab" and the LF.
    EXPECT_EQ(text_bytes(editor.text).substr(0, 84), expand("{a*78}\xFF{a*2}ab\n"));
    EXPECT_EQ(check_invariants(editor.text, editor.cursor), "");
}

TEST(TextSplice, EraseBytesJoinsAndRewraps)
{
    Editor editor = make_editor("one two\nthree\n");
    // What remains is "one", the soft return and "three", which the reflow joins with a space.
    ASSERT_TRUE(erase_bytes(editor.text, 0, 3, 4)); // " two"
    EXPECT_EQ(text_bytes(editor.text), "one three\n");
    // Erasing up to the end gives the final soft return back.
    ASSERT_TRUE(erase_bytes(editor.text, 0, 3, 100));
    EXPECT_EQ(text_bytes(editor.text), "one\n");
    ASSERT_TRUE(erase_bytes(editor.text, 0, 0, 4));
    EXPECT_EQ(text_bytes(editor.text), "\n");
    EXPECT_EQ(check_invariants(editor.text, EditCursor{}), "");
}

TEST(TextSplice, ACrNeverStandsWithoutItsLf)
{
    Editor editor = make_editor("ab\r\ncd\n");
    // Erasing only this LF would leave a lone CR at position 2, so the LF comes back and the bytes
    // end up unchanged.
    ASSERT_TRUE(erase_bytes(editor.text, 0, 3, 1)); // the LF of the hard return
    EXPECT_EQ(text_bytes(editor.text), "ab\r\ncd\n");
    ASSERT_TRUE(insert_bytes(editor.text, 1, 4, "x\ry"));
    EXPECT_EQ(text_bytes(editor.text), "ab\r\nx\r\nycd\n");
    EXPECT_EQ(check_invariants(editor.text, EditCursor{}), "");
}

TEST(TextSplice, ReplaceBytesGrowsAndShrinksInOneStep)
{
    Editor editor = make_editor("{a*70} cat sat\n");
    // The line with "cat sat" is exactly 78 wide. "horse" makes it 80 and pushes "sat" down.
    ASSERT_TRUE(replace_bytes(editor.text, 0, 71, 3, "horse"));
    EXPECT_EQ(text_bytes(editor.text), expand("{a*70} horse\nsat\n"));
    // The line given comes after the position: the reflow starts at the position's line.
    ASSERT_TRUE(replace_bytes(editor.text, 1, 71, 5, "dog"));
    EXPECT_EQ(text_bytes(editor.text), expand("{a*70} dog sat\n"));
    EXPECT_EQ(check_invariants(editor.text, EditCursor{}), "");
    // A position past the text is refused.
    EXPECT_FALSE(replace_bytes(editor.text, 0, 500, 1, "x"));
}

TEST(TextInvariants, NameTheFirstFaultFound)
{
    Editor editor = make_editor("ab\ncd\n");
    ASSERT_EQ(check_invariants(editor.text, editor.cursor), "");

    Editor broken = editor;
    TextStore::Raw(broken.text).lines[1].start = 2;
    EXPECT_NE(check_invariants(broken.text, broken.cursor).find("previous one ends"),
              std::string::npos);

    broken = editor;
    TextStore::Raw(broken.text).buffer[5] = 'x'; // the final LF
    EXPECT_NE(check_invariants(broken.text, broken.cursor), "");

    // make_editor does not wrap, which is how a line one column too wide can get into the text.
    broken = make_editor("{a*79}\n");
    EXPECT_NE(check_invariants(broken.text, broken.cursor).find("78"), std::string::npos);

    broken = make_editor("a\nb\n", 1);
    EXPECT_NE(check_invariants(broken.text, broken.cursor).find("max_lines"), std::string::npos);

    broken = editor;
    // Columns count from 1, so on a line of two characters 3 is the last valid one, just behind
    // the text.
    broken.cursor.column = 4;
    EXPECT_NE(check_invariants(broken.text, broken.cursor).find("column"), std::string::npos);
}

} // namespace
