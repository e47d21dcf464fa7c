/*
 * Runs literal words through the normal form, the word order and the bucket number. The
 * normal-form cases rewrite a copy of each text in place and check the returned length as well as
 * the characters left.
 */
#include "spell/word.h"

#include <gtest/gtest.h>

namespace {
struct NormalCase {
    const char* text;
    const char* normal;
};

TEST(NormalForm, KeepsTheLeadingRunOfLettersAndApostrophesUpperCased)
{
    const NormalCase cases[] = {
        {"don't,", "DON'T"},
        {"Hello world", "HELLO"},
        {"it's", "IT'S"},
        {"cat's'", "CAT'S'"},
        {"ok", "OK"},
        {"'tis", ""},      // an apostrophe first
        {"o'clock", ""},   // an apostrophe second
        {"a", ""},         // shorter than two letters
        {"", ""},
        {"7up", ""},       // the first character ends the run
        {"caf\xc3\xa9", "CAF"}, // a letter outside ASCII ends the run
        {"abcdefghijklmnopqrstuvwxyzabcdefghi", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD"},
    };
    for (const NormalCase& c : cases) {
        std::string word = c.text;
        // The 35-letter case must return 30: the run is cut, not rejected.
        EXPECT_EQ(normalise_word(word), static_cast<int>(std::string(c.normal).size())) << c.text;
        EXPECT_EQ(word, c.normal) << c.text;
    }
}

TEST(WordOrder, ApostropheBeforeLettersAndShorterFirst)
{
    // Each entry sorts before its right neighbour. CAT'S precedes CATS because the apostrophe is
    // 39 and S is 83; the last entry starts with byte 0xC0, which sorts after the letters only
    // when bytes compare as unsigned.
    const char* ascending[] = {"CAT", "CAT'S", "CATS", "CATSUP", "COW", "\xc0Z"};
    for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
        EXPECT_LT(compare_words(ascending[i], ascending[i + 1]), 0) << ascending[i];
        EXPECT_GT(compare_words(ascending[i + 1], ascending[i]), 0) << ascending[i];
    }
    EXPECT_EQ(compare_words("COW", "COW"), 0);
}

TEST(Bucket, IsTheFirstTwoLetters)
{
    EXPECT_EQ(bucket_of("AAH"), 0);
    EXPECT_EQ(bucket_of("CAT"), 2 * 26);
    EXPECT_EQ(bucket_of("COW"), 2 * 26 + 14);
    // The last bucket: 25 * 26 + 25.
    EXPECT_EQ(bucket_of("ZZZ"), 675);
    EXPECT_EQ(bucket_of("C'T"), -1);
    EXPECT_EQ(bucket_of("c"), -1);
}
} // namespace
