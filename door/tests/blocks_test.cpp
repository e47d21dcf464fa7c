/*
 * Checks how marked_block turns two marked offsets, both included, into a start and a length, with
 * one table row for each rule.
 */
#include "door/commands/block_range.h"
#include "door/tests/text_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The text, the offsets of the first and last marked character, and the block's bytes.
struct RangeCase {
    const char* name;
    const char* text;
    uint32_t first;
    uint32_t last;
    const char* expected;
};

// GoogleTest prints a failing row through this, by its name instead of its raw bytes.
void PrintTo(const RangeCase& row, std::ostream* out) { *out << row.name; }

class RangeTable : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeTable, HoldsTheMarkedBytes)
{
    const RangeCase& c = GetParam();
    const Editor editor = make_editor(c.text);
    const BlockRange range = marked_block(editor.text, c.first, c.last);
    EXPECT_EQ(text_bytes(editor.text).substr(range.start, range.length), c.expected);
    // substr cuts an overlong range short without complaint, so the end is checked on its own.
    EXPECT_LE(range.start + range.length, editor.text.length);
}

// A marked CR pulls in its LF: in "ab\r\ncd\n" the marks 0 and 2 give 4 bytes. The text's final LF
// is left out when it stands alone.
const RangeCase range_cases[] = {
    {"both_marks_included", "abc def\n", 1, 5, "bc de"},
    {"one_character", "abc def\n", 2, 2, "c"},
    {"soft_returns_are_copied_as_they_are", "one two\nthree\n", 4, 9, "two\nth"},
    {"a_cr_takes_its_lf", "ab\r\ncd\n", 0, 2, "ab\r\n"},
    {"the_final_hard_return_goes_whole", "ab\r\n", 1, 2, "b\r\n"},
    {"the_final_soft_return_stays", "ab\r\ncd\n", 4, 6, "cd"},
    {"nothing_when_both_marks_are_on_the_final_byte", "ab\n", 2, 2, ""},
    {"a_line_break_mark_is_an_ordinary_byte", "ab\xFF" "cd\n", 1, 2, "b\xFF"},
};

INSTANTIATE_TEST_SUITE_P(Blocks, RangeTable, testing::ValuesIn(range_cases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
