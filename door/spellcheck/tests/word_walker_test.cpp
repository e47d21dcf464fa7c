// The spell check's walk over the text: which words it asks about and where it stops.
#include "door/spellcheck/word_walker.h"

#include "spell/word.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {
// Known words in upper case; words of one or two letters always pass, as the engine has it.
struct Walk {
    // Compared with the upper-cased copy of each word, so an entry with a lower-case letter would
    // never match.
    std::set<std::string> known;
    // Words in the order the walk asked about them, in their written case; nothing clears the list
    // between calls of from().
    std::vector<std::string> asked;

    std::optional<uint32_t> from(std::string_view text, uint32_t position)
    {
        // The lambda holds this, which is fine because the walk calls it only before returning.
        return find_next_misspelled(text, position, [this](std::string_view word) {
            asked.emplace_back(word);
            std::string upper(word);
            for (char& c : upper)
                c = ascii_upper(c);
            // The length counts apostrophes too. Short words are already in asked by now, so a
            // passed word still shows up there.
            return upper.size() < 3 || known.count(upper) > 0;
        });
    }
};

struct WalkCase {
    const char* name;
    std::string text;
    std::set<std::string> known;
    // A byte offset into text, like found; nullopt in found means the walk reached the end without
    // a failing word.
    uint32_t start;
    std::optional<uint32_t> found;
};

// GoogleTest finds this overload by argument type and shows the case name on a failure instead of
// the raw bytes of the struct.
void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

class FindNextMisspelled : public ::testing::TestWithParam<WalkCase> {};

TEST_P(FindNextMisspelled, StopsAtTheFirstWordThatDoesNotPass)
{
    const WalkCase& c = GetParam();
    // Each case gets a new Walk, so no known words carry over from another case.
    Walk walk{c.known, {}};
    EXPECT_EQ(walk.from(c.text, c.start), c.found);
}

// Exactly as long as one word may be. Followed by an apostrophe instead of a letter, it does not
// count as cut from a longer run, so it is asked about and reported at 0.
const std::string thirty(30, 'x');

// Some literals are split because a hex escape takes in every hex digit after it: "\x01Bad" would
// read B, a and d as part of the number. With 33 letters the first 30 are passed over and the
// three left are asked about at 30; with 32 the two left pass as a short word.
INSTANTIATE_TEST_SUITE_P(
    Walker, FindNextMisspelled,
    ::testing::Values(
        WalkCase{"FirstWord", "helo world\n", {"WORLD"}, 0, 0},
        WalkCase{"LaterWord", "hello, wrld!\n", {"HELLO"}, 0, 7},
        WalkCase{"FromAPosition", "wrng abcd\n", {}, 4, 5},
        WalkCase{"StartInsideAWord", "wrng abcd\n", {}, 1, 1}, // the rest of the word is a word
        WalkCase{"AllKnown", "Hello World\r\n", {"HELLO", "WORLD"}, 0, std::nullopt},
        WalkCase{"ShortWordsPass", "an ox is up\n", {}, 0, std::nullopt},
        WalkCase{"ApostropheDoesNotStartAWord", "'tis\n", {}, 0, 1},
        WalkCase{"QuoteLineSkipped", "> helo wrld\r\nok fine\n", {"FINE"}, 0, std::nullopt},
        WalkCase{"QuoteMarkAtFifthCharacter", "JD > helo\r\n", {}, 0, std::nullopt},
        WalkCase{"QuoteMarkAtFourthCharacterOfAnIndent", "abc> helo\n", {}, 0, std::nullopt},
        WalkCase{"MarkAtSixthCharacterIsNoQuote", "abcde> helo\n", {"ABCDE"}, 0, 7},
        WalkCase{"MarkAfterTheLineEndDoesNotCount", "ab\r\n> x\nzzzz\n", {}, 0, 8},
        WalkCase{"WrappedPartOfAQuoteIsOwnLine", "> aaaa bbbb\ncccc\n", {}, 0, 12},
        WalkCase{"QuoteAfterLineBreakMark", "xyz\xff> qqqq\n", {"XYZ"}, 0, std::nullopt},
        WalkCase{"CtrlACodeLetterIsNoWordStart", "\x01" "Bad day\n", {"DAY"}, 0, std::nullopt},
        WalkCase{"CtrlACodeAtTheEnd", "\x01", {}, 0, std::nullopt},
        WalkCase{"ThirtyTwoLetters", std::string(32, 'x') + "\n", {}, 0, std::nullopt},
        WalkCase{"ThirtyThreeLetters", std::string(33, 'x') + "\n", {}, 0, 30},
        WalkCase{"ThirtyLettersAndApostrophe", thirty + "'s\n", {}, 0, 0},
        WalkCase{"StartAtTheEnd", "wrng", {}, 4, std::nullopt},
        WalkCase{"StartBeyondTheEnd", "wrng", {}, 9, std::nullopt},
        WalkCase{"EmptyText", "", {}, 0, std::nullopt},
        // The dictionary holds ASCII words: a word with a CP437 letter beyond them is passed
        // over whole, never asked about in pieces ("caf" of "caf\x82", "lan" of "\x82lan").
        WalkCase{"AccentAtTheEnd", "caf\x82 wrng\n", {}, 0, 5},
        WalkCase{"AccentInside", "Gr\x81\xE1" "e K\x94ln\n", {}, 0, std::nullopt},
        WalkCase{"AccentFirst", "\x82lan vital\n", {"VITAL"}, 0, std::nullopt},
        WalkCase{"StartInsideAnAccentedWord", "fa\x87" "ade zzzz\n", {}, 1, 7},
        WalkCase{"CurrencyIsNoLetter", "\x9C" "wrng\n", {}, 0, 1}));

TEST(FindNextMisspelled, AsksAboutWordsAsWrittenAndSkipsQuotedOnes)
{
    Walk walk{{"HELLO", "THERE"}, {}};
    EXPECT_EQ(walk.from("Hello\r\n> Quoted words\r\nDon't, there!\n", 0), 23u);
    EXPECT_EQ(walk.asked, (std::vector<std::string>{"Hello", "Don't"}));
}

TEST(WordAt, TakesLettersAndApostrophesUpToThirty)
{
    EXPECT_EQ(word_at("don't, stop", 0), "don't");
    EXPECT_EQ(word_at("o'clock's end", 0), "o'clock's");
    EXPECT_EQ(word_at(std::string(35, 'y'), 0), std::string(30, 'y'));
    // Positions at or past the end give an empty word; without that early return, substr would
    // throw for 7.
    EXPECT_EQ(word_at("abc", 3), "");
    EXPECT_EQ(word_at("abc", 7), "");
}
} // namespace
