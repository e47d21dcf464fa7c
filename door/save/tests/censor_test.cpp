/*
 * Pins down which words censor_text masks in place and what the censor list's parser and loader
 * accept. The table rows all run through one parameterised test with the same two listed words,
 * "dam" and "big deal". The other tests cover lists of similar words, the limits of parsing and a
 * missing file.
 */
#include "door/save/censor.h"

#include <gtest/gtest.h>

namespace
{

CensorList words(std::initializer_list<const char*> list)
{
    CensorList censor;
    for (const char* word : list)
        censor.words.emplace_back(word);
    return censor;
}

struct CensorRow {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string text;
    std::string expected;
};

class CensorRows : public testing::TestWithParam<CensorRow>
{
};

TEST_P(CensorRows, MasksOnlyWholeWords)
{
    std::string text = GetParam().text;
    censor_text(text, words({"dam", "big deal"}));
    EXPECT_EQ(text, GetParam().expected);
}

// Each masked letter gives one star, while a Ctrl-A code between letters is kept and does not
// break the word. The space of "big deal" also matches a soft return, which stays in place.
// Literals are split after \x02 and \xff because the "d" that follows is a hex digit and would be
// read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Words, CensorRows,
    testing::Values(
        CensorRow{"upper_case_before_punctuation", "DAM!\n", "***!\n"},
        CensorRow{"start_and_after_non_letters", "Dam. dam,dam\r\n", "***. ***,***\r\n"},
        CensorRow{"inside_longer_words", "damage Amsterdam dams\n", "damage Amsterdam dams\n"},
        CensorRow{"after_a_digit", "9dam 9 dam9\n", "9*** 9 ***9\n"},
        CensorRow{"ctrl_a_code_inside_kept", std::string("d\x01Ram!\n"),
                  std::string("*\x01R**!\n")},
        CensorRow{"ctrl_a_code_before_kept", std::string("\x01Rdam\n"), std::string("\x01R***\n")},
        CensorRow{"ctrl_a_then_letter_is_one_word", std::string("dam\x01Rage\n"),
                  std::string("dam\x01Rage\n")},
        CensorRow{"soft_return_inside_kept", "a big\ndeal\n", "a ***\n****\n"},
        CensorRow{"hard_return_is_not_a_space", "big\r\ndeal\n", "big\r\ndeal\n"},
        CensorRow{"fixed_space_is_not_a_space",
                  "big\x02"
                  "deal\n",
                  "big\x02"
                  "deal\n"},
        CensorRow{"line_break_mark_ends_a_word",
                  "xx\xff"
                  "dam\n",
                  "xx\xff***\n"},
        CensorRow{"word_at_end_of_text", "dam", "***"}, CensorRow{"cut_by_end_of_text", "da", "da"},
        CensorRow{"empty_text", "", ""}),
    [](const testing::TestParamInfo<CensorRow>& row) { return row.param.name; });

TEST(CensorText, ListOrderAndOverlaps)
{
    // The first word masks its match; the second no longer finds "damn" there.
    std::string text = "damn dam\n";
    // "dam" passes over "damn", where a letter follows the match; the four stars come from the
    // list's second entry.
    censor_text(text, words({"dam", "damn"}));
    EXPECT_EQ(text, "**** ***\n") << "damn is its own word only when listed";
    text = "damn dam\n";
    // The reverse case: a listed "damn" leaves the shorter "dam" as it is.
    censor_text(text, words({"damn"}));
    EXPECT_EQ(text, "**** dam\n");
}

TEST(CensorList, ParsesLinesWithLimits)
{
    // The blank line gives no word, the space after "heck" is kept, and the last word needs no
    // line end.
    const CensorList list = parse_censor_list("dam\nbig deal\n\nheck \nlast");
    EXPECT_EQ(list.words, (std::vector<std::string>{"dam", "big deal", "heck ", "last"}));

    std::string many;
    for (int index = 0; index < 300; ++index)
        many += "w" + std::to_string(index) + "\n";
    // Of w0 to w299 the first 250 stay, so w249 is the last.
    const CensorList capped = parse_censor_list(many);
    ASSERT_EQ(capped.words.size(), 250u);
    EXPECT_EQ(capped.words.back(), "w249");

    // Only the first 25000 bytes are read: a word cut there is the last one.
    std::string big(24998, 'x');
    // 24998 letters and the line end fill 24999 bytes, which leaves room for just the "a" of
    // "abcdef".
    big += "\nabcdef\n";
    const CensorList cut = parse_censor_list(big);
    ASSERT_EQ(cut.words.size(), 2u);
    EXPECT_EQ(cut.words[1], "a");

    EXPECT_TRUE(parse_censor_list("").words.empty());
    // The length 6 is given because a plain literal would stop at the NUL. The word ends there,
    // and "mn" does not become a word of its own.
    EXPECT_EQ(parse_censor_list(std::string("da\0mn\n", 6)).words, std::vector<std::string>{"da"});
}

TEST(CensorList, MissingFileGivesEmptyList)
{
    // No list to load means nothing to mask, not an error.
    EXPECT_TRUE(load_censor_list("/nonexistent-directory/", {}).words.empty());
}

} // namespace
