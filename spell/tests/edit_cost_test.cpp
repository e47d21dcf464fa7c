#include "spell/edit_cost.h"

#include "spell/dictionary_words.h"
#include "spell/keyboard_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct CostCase {
    const char* typed;
    const char* word;
    int cost;
};

TEST(EditCost, EachKindOfSlipHasItsOwnCost)
{
    const CostCase cases[] = {
        {"RECEIVE", "RECEIVE", 0},
        {"TEH", "THE", 60},             // two letters the wrong way round
        {"THSI", "THIS", 60},
        {"YATCH", "YACHT", 80},         // a letter moved two places on
        {"TOUNGE", "TONGUE", 80},       // ... or two places back
        {"OCURRED", "OCCURRED", 50},    // a doubled letter typed single
        {"UNTILL", "UNTIL", 50},        // a single one doubled
        {"DONT", "DON'T", 20},          // an apostrophe left out
        {"SEPERATE", "SEPARATE", 60},   // a vowel for another
        {"INTRESTING", "INTERESTING", 70}, // a vowel left out
        {"ARGUEMENT", "ARGUMENT", 70},  // a vowel put in
        {"THW", "THE", 70},             // the key beside it
        {"BERY", "VERY", 70},
        {"THX", "THE", 100},            // any other letter
        {"WRLD", "WORLD", 70},
        {"HLLO", "HELLO", 70},
        {"FRIEND", "FRIENDS", 100},     // a consonant left out
        {"RECIEVE", "RECEIVE", 40},     // I before E, or E before I
        {"FONE", "PHONE", 40},          // sound-alike spellings
        {"PHANTASTIC", "FANTASTIC", 60},
        {"NIFE", "KNIFE", 40},
        {"SKOOL", "SCHOOL", 50},
        {"KWESTION", "QUESTION", 40},
        {"TONITE", "TONIGHT", 40},
        {"ENUFF", "ENOUGH", 100},       // U for OU and FF for GH
        {"AQUIRE", "ACQUIRE", 40},
        {"SERTAIN", "CERTAIN", 50},
        {"SITY", "CITY", 50},
        {"ACCOMODATE", "ACCOMMODATE", 50},
        {"TOMMOROW", "TOMORROW", 100},
        {"REMBER", "REMEMBER", 170},    // a vowel and a consonant left out
    };
    for (const CostCase& c : cases)
        EXPECT_EQ(edit_cost(c.typed, c.word, 1000), c.cost) << c.typed << " for " << c.word;
}

TEST(EditCost, ALetterTakesPartInOneEditOnly)
{
    // QP to PMQ would be a transposition and a letter put between the two (160); counted as
    // three letters wrong instead.
    EXPECT_EQ(edit_cost("QP", "PMQ", 1000), 300);
    EXPECT_EQ(edit_cost("", "BCD", 1000), 300);
    EXPECT_EQ(edit_cost("BCD", "", 1000), 300);
}

TEST(EditCost, StopsAboveTheLimitButCountsUpToIt)
{
    EXPECT_GT(edit_cost("ABCDEFGH", "ZYXWVUTS", 150), 150);
    EXPECT_EQ(edit_cost("RECIEVE", "RECEIVE", 40), 40);
    EXPECT_GT(edit_cost("RECIEVE", "RECEIVE", 39), 39);
    // Only the first 30 characters of either word count.
    const std::string long_word(40, 'A');
    EXPECT_EQ(edit_cost(long_word, std::string(30, 'A') + "BBBB", 1000), 0);
}

// The bound that lets a search pass a word over without counting its edits is never above the
// count: for every pair of a small list of words and misspellings.
TEST(EditCost, TheLeastForALetterSetIsNeverAboveTheCost)
{
    const std::vector<std::string> words = {
        "THE", "TEH", "PHONE", "FONE", "KNIFE", "NIFE", "SCHOOL", "SKOOL", "QUESTION", "KWESTION",
        "TONIGHT", "TONITE", "ENOUGH", "ENUFF", "ACQUIRE", "AQUIRE", "CERTAIN", "SERTAIN", "DON'T",
        "DONT", "SEPARATE", "SEPERATE", "RHYTHM", "RYTHM", "WRONG", "RONG", "SUGAR", "SHUGAR",
        "GHOST", "GOST", "AUTUMN", "AUTUM", "DOUBT", "DOUT", "LAUGH", "LAFF", "XEROX", "ZEROKS"};
    for (const std::string& typed : words) {
        const EditCost edits(typed);
        for (const std::string& word : words)
            EXPECT_LE(edits.least_for(letter_set(word)), edits.to(word, 100000)) << typed << " for " << word;
    }
}

TEST(KeyboardLayout, NeighboursOnARowAndAcrossRows)
{
    const struct {
        char a;
        char b;
        bool adjacent;
    } cases[] = {
        {'Q', 'W', true}, {'W', 'Q', true}, {'Q', 'A', true}, {'W', 'A', true}, {'A', 'Z', true},
        {'S', 'Z', true}, {'S', 'X', true}, {'K', 'M', true}, {'P', 'L', true}, {'G', 'T', true},
        {'Q', 'E', false}, {'A', 'X', false}, {'Q', 'Z', false}, {'L', 'M', false}, {'E', 'E', false},
        {'a', 's', false}, {'\'', 'A', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(adjacent_keys(c.a, c.b), c.adjacent) << c.a << c.b;
}
} // namespace
