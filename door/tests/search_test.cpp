/*
 * Checks three helpers for finding and replacing text: where find_text matches, where end_of_word
 * stops and which case apply_case_rule gives to new letters. The searches run from a table in
 * which the cursor mark sets the starting offset; the other two tests compare the results of
 * direct calls.
 */
#include "door/commands/case_rule.h"
#include "door/commands/text_search.h"
#include "door/tests/text_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Text with "|" where the search starts; expected is the match offset, or -1 for none.
struct FindCase {
    const char* name;
    const char* text;
    const char* wanted;
    int expected;
};

void PrintTo(const FindCase& row, std::ostream* out) { *out << row.name; }

class FindTable : public testing::TestWithParam<FindCase> {};

TEST_P(FindTable, FindsTheFirstMatchFromTheStart)
{
    const FindCase& c = GetParam();
    const Editor editor = make_editor(c.text);
    const auto match = find_text(editor.text, cursor_position(editor.text, editor.cursor), c.wanted);
    EXPECT_EQ(match ? static_cast<int>(*match) : -1, c.expected);
}

// A soft return counts as one space, while a hard return matches neither one space nor two. In
// "one t|wo" the search starts at offset 5, past the only match at 4. Bytes above 0x7F have no
// case: \x82 and \x90 differ, so that row matches at 5 and not at 0.
const FindCase find_cases[] = {
    {"plain", "|one two three\n", "two", 4},
    {"ignores_the_case_of_letters", "|one TwO\n", "tWo", 4},
    {"a_soft_return_matches_a_space", "|one words\nsecond\n", "words second", 4},
    {"a_space_does_not_match_a_hard_return", "|one words\r\nsecond\n", "words second", -1},
    {"two_spaces_do_not_match_a_hard_return", "|one words\r\nsecond\n", "words  second", -1},
    {"a_match_at_the_start_is_found", "one |two two\n", "two", 4},
    {"no_wrap_around_to_the_start", "one t|wo\n", "two", -1},
    {"the_final_soft_return_is_a_space", "|abc\n", "c ", 2},
    {"nothing_past_the_end", "|abc\n", "abc  ", -1},
    {"other_bytes_compare_exactly", "|caf\x82 CAF\x90\n", "CAF\x90", 5},
    {"an_empty_text_is_never_found", "|abc\n", "", -1},
};

INSTANTIATE_TEST_SUITE_P(Search, FindTable, testing::ValuesIn(find_cases),
                         [](const auto& row) { return std::string(row.param.name); });

// The result is the offset of the first space, CR or LF at or after the given one. An offset past
// the end, such as 99 in this text of 24 bytes, gives the text's length.
TEST(EndOfWord, PassesOverTheWordUnderTheCursor)
{
    const Editor editor = make_editor("two words\nsecond\r\nthird\n");
    const TextStore& text = editor.text;
    EXPECT_EQ(end_of_word(text, 0), 3u);  // to the space
    EXPECT_EQ(end_of_word(text, 3), 3u);  // already on one
    EXPECT_EQ(end_of_word(text, 5), 9u);  // to the soft return
    EXPECT_EQ(end_of_word(text, 12), 16u); // to the CR
    EXPECT_EQ(end_of_word(text, 22), 23u); // the final LF
    EXPECT_EQ(end_of_word(text, 99), text.length);
}

TEST(CaseRule, NewLettersTakeTheCaseOfTheOldBytes)
{
    struct Row {
        const char* new_text;
        const char* following; // the text from the match start on
        const char* expected;
    };
    // Each new letter takes the case of the old byte at the same index, and lower case where that
    // byte is no capital. For "horse" over "CAT sat" the bytes C, A and T give "HOR", then the
    // blank and the "s" give "se".
    const Row rows[] = {
        {"dog", "Cat", "Dog"},
        {"dog", "CAT", "DOG"},
        {"DOG", "cat", "dog"},
        {"world", "Hello", "World"},
        {"horse", "cat sat", "horse"}, // the extra letters follow " s"
        {"horse", "CAT sat", "HORse"},
        {"HORSE", "CAT", "HORse"}, // beyond the end of the text: lower case
        {"a-1 b", "XXXXX", "A-1 B"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(apply_case_rule(row.new_text, row.following), row.expected) << row.following;
}

} // namespace
