/*
 * Checks that ranked_word_list turns a JSON array or a plain list into upper-case words, one to a
 * line in order of rank, and that broken JSON fails with a byte position in its error.
 */
#include "spell/frequency_source.h"

#include <gtest/gtest.h>

namespace {
TEST(FrequencySource, JsonRankedByCountLargestFirst)
{
    // A raw string, so the escapes reach the parser undecoded. Zebra stands last with the largest
    // count, so the order given cannot pass for the ranking.
    const RankedList list = ranked_word_list(R"([
        {"word": "you", "count": 2134713},
        {"word": "I", "count": 2038529},
        {"count": 1501908, "word": "the"},
        {"word": "What", "count": 501965, "note": null, "ok": true},
        {"word": "what", "count": 400000},
        {"word": "don't", "count": 300000},
        {"word": "caf\u00e9", "count": 200000},
        {"word": "na\"me", "count": 200000},
        {"word": "x-ray", "count": 200000},
        {"word": "rock", "count": 1e3},
        {"word": "roll", "count": 1e3},
        {"word": "zebra", "count": 3500000}
    ])");
    ASSERT_TRUE(list.ok) << list.error;
    // One letter, escapes and other characters are no words; WHAT keeps its better rank; equal
    // counts keep the order given.
    EXPECT_EQ(list.text, "ZEBRA\nYOU\nTHE\nWHAT\nDON'T\nROCK\nROLL\n");
    EXPECT_EQ(list.words, 7u);
}

TEST(FrequencySource, PlainListsKeepTheirOrder)
{
    // The second THE, the single X and 'TIS, which begins with an apostrophe, drop out; END counts
    // without a line break after it.
    const RankedList list = ranked_word_list("the\r\nof\nand\n\nthe\nx\n'tis\n" + std::string(31, 'a') + "\nend");
    ASSERT_TRUE(list.ok);
    EXPECT_EQ(list.text, "THE\nOF\nAND\nEND\n") << "a word of 31 letters is left out, not cut";
    EXPECT_TRUE(ranked_word_list("").ok);
    EXPECT_EQ(ranked_word_list("").words, 0u);
}

TEST(FrequencySource, BrokenJsonSaysWhere)
{
    // [1, 2] is sound JSON, but its items are not objects. None of these may fall back to being
    // read as a plain list.
    const char* broken[] = {
        "[", "[{\"word\": \"a\"", "[{\"word\" \"a\"}]", "[{\"word\": \"a}]", "[1, 2]", "[{}] x",
        "[{\"word\": nope}]", "[{\"word\": \"the\"},]",
    };
    for (const char* text : broken) {
        const RankedList list = ranked_word_list(text);
        EXPECT_FALSE(list.ok) << text;
        EXPECT_NE(list.error.find("at byte"), std::string::npos) << text << ": " << list.error;
    }
    EXPECT_TRUE(ranked_word_list("[]").ok);
    EXPECT_TRUE(ranked_word_list(" [ {} ] ").ok);
}
} // namespace
