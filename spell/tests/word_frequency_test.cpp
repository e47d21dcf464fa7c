#include "spell/word_frequency.h"

#include "spell/tests/test_files.h"

#include <gtest/gtest.h>

namespace {
using namespace std::string_view_literals;

TEST(WordFrequency, RanksByLineTheFirstListingKept)
{
    WordFrequency frequency;
    // Any case and line end; lines that are no word in normal form are passed over and take no
    // rank; a word listed again keeps its first rank (the second listing still takes its line).
    frequency.load_text("the\r\nOf\n\n'tis\nx\nand\0THE\nyou're!\nit's"sv);
    EXPECT_EQ(frequency.rank("THE"), 1u);
    EXPECT_EQ(frequency.rank("OF"), 2u);
    EXPECT_EQ(frequency.rank("AND"), 3u);
    EXPECT_EQ(frequency.rank("YOU'RE"), 5u);
    EXPECT_EQ(frequency.rank("IT'S"), 6u);
    EXPECT_EQ(frequency.size(), 6u);
    EXPECT_EQ(frequency.rank("the"), WordFrequency::unranked) << "words are looked up in normal form";
    EXPECT_EQ(frequency.rank("CAT"), WordFrequency::unranked);

    // Blanks around a word and a UTF-8 byte order mark are none of it.
    frequency.load_text("\xEF\xBB\xBF the \r\n\tof\t\n"sv);
    EXPECT_EQ(frequency.rank("THE"), 1u);
    EXPECT_EQ(frequency.rank("OF"), 2u);
}

TEST(WordFrequency, AMissingOrEmptyListRanksNothing)
{
    ScratchDir dir;
    WordFrequency frequency;
    frequency.load_text("the\n");
    EXPECT_FALSE(frequency.load(dir.file("SCRIVLET.FRQ"), {}));
    EXPECT_EQ(frequency.size(), 0u);
    EXPECT_EQ(frequency.rank("THE"), WordFrequency::unranked);
    write_bytes(dir.file("scrivlet.frq"), "");
    EXPECT_TRUE(frequency.load(dir.file("SCRIVLET.FRQ"), {})) << "found in any letter case";
    EXPECT_EQ(frequency.rank("THE"), WordFrequency::unranked);
}

TEST(WordFrequency, AThousandWordsFromAFile)
{
    // Word i is AA followed by the letters of i in base 26, the lowest first.
    const auto word_of = [](int i) {
        std::string word = "AA";
        for (int n = i; n > 0; n /= 26)
            word += static_cast<char>('A' + n % 26);
        return word;
    };
    std::string list;
    for (int i = 0; i < 1000; ++i)
        list += word_of(i) + "\n";
    ScratchDir dir;
    write_bytes(dir.file("SCRIVLET.FRQ"), list);
    WordFrequency frequency;
    ASSERT_TRUE(frequency.load(dir.file("SCRIVLET.FRQ"), {}));
    EXPECT_EQ(frequency.size(), 1000u);
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(frequency.rank(word_of(i)), static_cast<uint32_t>(i + 1)) << word_of(i);
}
} // namespace
