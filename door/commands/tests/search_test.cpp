/*
 * Tests searching and replacing at two levels. The first tests call find_text, end_of_word and
 * apply_case_rule directly on short texts; the later ones run the command on a scripted door,
 * where Ctrl-S is followed by f to find, a to find again, r to replace with a question or p to
 * replace all. The | marks the cursor in the texts, so one string can check content and position.
 * A bare LF is a soft return and CR LF a hard one. Keys and pauses are queued in order, and a
 * script that runs out counts as the caller hanging up.
 */
#include "door/commands/case_rule.h"
#include "door/text/text_search.h"
#include "door/testing/door_fixture.h"
#include "door/testing/text_fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Text with "|" where the search starts; expected is the match offset, or -1 for none.
struct FindCase {
    const char* name;
    const char* text;
    const char* wanted;
    // Counted in bytes from the start of the text without the |, so in "one |two two" the match at
    // the cursor is at 4.
    int expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// its raw bytes.
void PrintTo(const FindCase& row, std::ostream* out) { *out << row.name; }

class FindTable : public testing::TestWithParam<FindCase> {};

TEST_P(FindTable, FindsTheFirstMatchFromTheStart)
{
    const FindCase& c = GetParam();
    const Editor editor = make_editor(c.text);
    const auto match = find_text(editor.text, cursor_position(editor.text, editor.cursor), c.wanted);
    EXPECT_EQ(match ? static_cast<int>(*match) : -1, c.expected);
}

// A soft return matches one space; a hard return matches none, nor two for its two bytes. The
// final soft return counts as well: "c " is found at 2, while "abc  " would need a byte beyond it.
// Letters match in either case but 0x82 and 0x90 differ, so the last byte rules out the first word
// and the match is at 5.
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

// The row name becomes part of the test name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Search, FindTable, testing::ValuesIn(find_cases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(EndOfWord, PassesOverTheWordUnderTheCursor)
{
    // The space is at 3, the soft return at 9, the CR at 16, the final LF at 23, and the length is
    // 24. A position already on a separator comes back unchanged, and one beyond the end gives the
    // length.
    const Editor editor = make_editor("two words\nsecond\r\nthird\n");
    const TextStore& text = editor.text;
    EXPECT_EQ(end_of_word(text, 0), 3u);  // to the space
    EXPECT_EQ(end_of_word(text, 3), 3u);  // already on one
    EXPECT_EQ(end_of_word(text, 5), 9u);  // to the soft return
    EXPECT_EQ(end_of_word(text, 12), 16u); // to the CR
    EXPECT_EQ(end_of_word(text, 22), 23u); // the final LF
    EXPECT_EQ(end_of_word(text, 99), text.length());
}

TEST(CaseRule, NewLettersTakeTheCaseOfTheOldBytes)
{
    struct Row {
        const char* new_text;
        const char* following; // the text from the match start on
        const char* expected;
    };
    // A new letter takes the case of the byte at the same offset in the following text, even past
    // the match. For horse over "CAT sat", h, o and r become upper case; s falls on the space and
    // e on the s, so they are lower: HORse. Bytes that are not letters are kept.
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

// The search command as the caller uses it, on a scripted door.
namespace {

TEST(SearchCommand, FindsAPhraseAcrossASoftReturnAndNotAcrossAHardReturn)
{
    DoorFixture wrapped;
    wrapped.set_text("|alpha words\nsecond\r\nthird");
    wrapped.type({keys::ctrl('S'), "f", "WORDS second\r"});
    // The cursor goes to the first letter of the match. The closing soft return was not in the
    // text given to set_text, yet it is part of the stored text.
    EXPECT_EQ(wrapped.marked_text(), "alpha |words\nsecond\r\nthird\n");
    EXPECT_EQ(wrapped.door.search_text, "WORDS second");

    DoorFixture hard;
    hard.set_text("|alpha words\r\nsecond");
    hard.scripted.feed(keys::ctrl('S') + "f" + "words second\r");
    // The pause keeps the Esc from following the search at once, while its message is shown.
    hard.idle(3000);
    hard.type({"\x1b"});
    EXPECT_TRUE(was_sent(hard, " String not found."));
    EXPECT_EQ(hard.marked_text(), "|alpha words\r\nsecond\n");
}

TEST(SearchCommand, FindStaysOnAMatchUnderTheCursorAndFindAgainGoesOn)
{
    DoorFixture fixture;
    fixture.set_text("|one cat two Cat");
    std::vector<std::string> after;
    // Must be set before run. It records the text once per editor command and not per key typed at
    // a prompt, so the indexes below match the four commands.
    fixture.after_key = [&](int) { after.push_back(fixture.marked_text()); };
    fixture.scripted.feed(keys::ctrl('S') + "fcat\r");
    // Enter alone accepts the offered cat. Find starts at the cursor itself and so stays on this
    // match; find again starts beyond it.
    fixture.scripted.feed(keys::ctrl('S') + "f\r"); // the search text is offered again
    fixture.scripted.feed(keys::ctrl('S') + "a");
    fixture.scripted.feed(keys::ctrl('D')); // the editor's find next: no further match
    fixture.idle(3000);
    fixture.run();
    // Stops the test when entries are missing, as the indexing below would read outside the
    // vector.
    ASSERT_GE(after.size(), 4u);
    EXPECT_EQ(after[0], "one |cat two Cat\n");
    EXPECT_EQ(after[1], "one |cat two Cat\n");
    EXPECT_EQ(after[2], "one cat two |Cat\n");
    EXPECT_EQ(after[3], "one cat two |Cat\n");
}

TEST(SearchCommand, AMatchBelowTheWindowBecomesItsTopLine)
{
    DoorFixture fixture;
    fixture.set_text("|" + numbered_lines(40));
    fixture.type({keys::ctrl('S'), "f", "line 30\r"});
    EXPECT_EQ(fixture.door.cursor.top_line, 30);
    EXPECT_EQ(fixture.door.cursor.line, 30);
    EXPECT_EQ(fixture.row_text(3), "line 30");
}

TEST(SearchCommand, FindAgainWithoutASearchTextSaysSo)
{
    DoorFixture fixture;
    fixture.set_text("|one two");
    // Find again asks for no text and uses that of an earlier search, which a new fixture does not
    // have.
    fixture.scripted.feed(keys::ctrl('S') + "a");
    fixture.idle(5500);
    fixture.type({"\x1b"});
    EXPECT_TRUE(was_sent(fixture, " You must define the search text before using this function."));
    EXPECT_EQ(fixture.marked_text(), "|one two\n");
    EXPECT_FALSE(was_sent(fixture, " Replaced "));
}

TEST(ReplaceCommand, HighlightsTheMatchAndAsks)
{
    DoorFixture fixture;
    fixture.set_text("|The cat sat.");
    fixture.type({keys::ctrl('S'), "r", "cat\r", "dog\r"}); // the caller hangs up at the question
    const uint8_t highlight = fixture.door.settings.normal_menu_colour;
    const uint8_t text = fixture.door.settings.main_text_colour;
    EXPECT_EQ(fixture.row_text(2), " Replace text? Yes/no/quit :");
    EXPECT_EQ(fixture.row_text(3), "The cat sat.");
    EXPECT_EQ(fixture.scripted.attribute_at(3, 4), text);
    // The match is at offset 4, so it fills columns 5 to 7. Columns 4 and 8 are checked too, so a
    // highlight one cell too wide fails.
    for (int column = 5; column <= 7; ++column)
        EXPECT_EQ(fixture.scripted.attribute_at(3, column), highlight) << column;
    EXPECT_EQ(fixture.scripted.attribute_at(3, 8), text);
}

TEST(ReplaceCommand, AMatchOverASoftReturnIsHighlightedOnBothRows)
{
    DoorFixture fixture;
    // 70 letters and a space put cat in columns 72 to 74, and sat opens the next row.
    fixture.set_text("|" + std::string(70, 'x') + " cat\nsat down");
    fixture.type({keys::ctrl('S'), "r", "cat sat\r", "dog\r"});
    const uint8_t highlight = fixture.door.settings.normal_menu_colour;
    for (int column = 72; column <= 74; ++column)
        EXPECT_EQ(fixture.scripted.attribute_at(3, column), highlight) << column;
    EXPECT_EQ(fixture.scripted.character_at(3, 75), ' '); // nothing drawn for the soft return
    EXPECT_EQ(fixture.row_text(4), "sat down");
    for (int column = 1; column <= 3; ++column)
        EXPECT_EQ(fixture.scripted.attribute_at(4, column), highlight) << column;
    EXPECT_EQ(fixture.scripted.attribute_at(4, 4), fixture.door.settings.main_text_colour);
}

TEST(ReplaceCommand, AReplacementIsShownBeforeTheNextQuestion)
{
    DoorFixture fixture;
    fixture.set_text("|The cat sat by a cat.");
    fixture.type({keys::ctrl('S'), "r", "cat\r", "dog\r", "y"});
    EXPECT_EQ(fixture.row_text(3), "The dog sat by a cat.");
    EXPECT_EQ(fixture.scripted.attribute_at(3, 5), fixture.door.settings.main_text_colour);
    // The second cat is at offset 17, so column 18 is highlighted for the next question while
    // column 5 is back in the text colour.
    EXPECT_EQ(fixture.scripted.attribute_at(3, 18), fixture.door.settings.normal_menu_colour);
    EXPECT_EQ(fixture.row_text(2), " Replace text? Yes/no/quit :");
}

TEST(ReplaceCommand, AsksAtEachPlaceAndKeepsTheCaseOfTheText)
{
    DoorFixture fixture;
    fixture.set_text("|The cat sat by a Cat\r\nand CAT.");
    // Enter counts as yes, so the first and third places are replaced and the count is 2. CAT
    // becomes DOG by the case rule.
    fixture.feed({keys::ctrl('S'), "r", "cat\r", "dog\r", "y", "n", "\r"});
    fixture.idle(3500);
    fixture.run();
    EXPECT_EQ(fixture.marked_text(), "|The dog sat by a Cat\r\nand DOG.\n");
    EXPECT_TRUE(was_sent(fixture, " Replaced "));
    EXPECT_TRUE(was_sent(fixture, "2 "));
    EXPECT_TRUE(was_sent(fixture, "text strings."));
}

TEST(ReplaceCommand, NoThenQuitLeavesTheTextAndTheScreenAsTheyWere)
{
    DoorFixture fixture;
    fixture.set_text("one |cat, two cat");
    fixture.type({keys::ctrl('S'), "r", "cat\r", "dog\r", "n", "q"});
    EXPECT_EQ(fixture.marked_text(), "one |cat, two cat\n");
    EXPECT_FALSE(was_sent(fixture, " Replaced ")); // nothing replaced and the view never moved
    // The fixture has checked that no highlight was left on screen.
}

TEST(ReplaceCommand, AMatchOutOfViewIsShownAndTheCountIsGivenEvenWhenZero)
{
    DoorFixture fixture;
    fixture.set_text("|" + numbered_lines(40));
    fixture.feed({keys::ctrl('S'), "r", "line 30\r", "x\r", "q"});
    fixture.idle(3500);
    fixture.run();
    EXPECT_TRUE(was_sent(fixture, " Replaced "));
    EXPECT_TRUE(was_sent(fixture, "0 "));
    EXPECT_EQ(fixture.door.cursor.top_line, 0); // the saved view is back
    EXPECT_EQ(fixture.marked_text(), "|" + numbered_lines(40));
}

// before and after both carry the | because the cursor must end where the command started.
struct ReplaceAllCase {
    const char* name;
    std::string before;
    std::string find;
    std::string replacement;
    std::string after;
    int count;
};

void PrintTo(const ReplaceAllCase& row, std::ostream* out) { *out << row.name; }

class ReplaceAll : public testing::TestWithParam<ReplaceAllCase> {};

TEST_P(ReplaceAll, ReplacesEveryMatchFromTheCursor)
{
    const ReplaceAllCase& c = GetParam();
    DoorFixture fixture;
    fixture.set_text(c.before);
    fixture.feed({keys::ctrl('S'), "p", c.find + "\r", c.replacement + "\r"});
    fixture.idle(3500);
    fixture.run();
    EXPECT_EQ(fixture.marked_text(), c.after);
    // The space after the number keeps a count of 1 from matching 10 or 12.
    EXPECT_TRUE(was_sent(fixture, " Replaced " + std::to_string(c.count) + " "));
}

// Replacing a by aa ends after two because the search goes on behind the new text; inside it, it
// would find a again without end. In the soft return row, the line up to dog has 74 columns and "
// down" would make 79, so down goes to the next line. The ten b's would reach column 83 and wrap
// as well.
const ReplaceAllCase replace_all_cases[] = {
    {"the_search_goes_on_after_the_new_text", "|a a", "a", "aa", "|aa aa\n", 2},
    {"case_rule", "|Cat, CAT and cat", "cat", "dog", "|Dog, DOG and dog\n", 3},
    {"extra_letters_follow_the_text_after", "|cat sat", "cat", "horse", "|horse sat\n", 1},
    {"only_from_the_cursor_on", "a |a a", "a", "b", "a |b b\n", 2},
    {"a_phrase_over_a_soft_return_is_replaced_and_rewrapped",
     "|" + std::string(70, 'x') + " cat\nsat down", "cat sat", "dog",
     "|" + std::string(70, 'x') + " dog\ndown\n", 1},
    {"a_longer_text_rewraps_the_paragraph", "|" + std::string(70, 'x') + " a b",
     "b", "bbbbbbbbbb", "|" + std::string(70, 'x') + " a\nbbbbbbbbbb\n", 1},
    // The accented letters of the texts typed at the prompts, never a search for "caf".
    {"accented_letters_typed", "|un caf\x82, deux caf\x82s", "caf\x82", "th\x82",
     "|un th\x82, deux th\x82s\n", 2},
};

INSTANTIATE_TEST_SUITE_P(ReplaceCommand, ReplaceAll, testing::ValuesIn(replace_all_cases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ReplaceCommand, AReplacementBeyondTheLineLimitIsNotMadeAndTheReplacingStops)
{
    DoorFixture fixture(DoorFixtureOptions{.max_lines = 1});
    const std::string start(40, 'a');
    fixture.set_text("|" + start + " b b");
    // Drops the setup output, so the bell below comes from the command.
    fixture.scripted.clear_sent();
    fixture.feed({keys::ctrl('S'), "p", "b\r", std::string(30, 'c') + "\r"});
    fixture.idle(3500);
    fixture.run();
    // The first replacement gives 40 + 1 + 30 + 2 = 73 columns and stays on one line. The second
    // would give 102 and need a second line, so it is refused and the count stays at 1.
    EXPECT_EQ(fixture.marked_text(), "|" + start + " " + std::string(30, 'c') + " b\n");
    EXPECT_TRUE(was_sent(fixture, "\x07"));
    EXPECT_TRUE(was_sent(fixture, "1 "));
}

} // namespace
