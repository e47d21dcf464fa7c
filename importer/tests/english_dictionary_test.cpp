// The dictionary that ships: built by lexload from Debian's American English word list.
#include "importer/plain_word_list.h"

#include "spell/dictionary_file.h"
#include "spell/tests/test_files.h"
#include "spell/word_check.h"
#include "spell/word_record.h"

#include <gtest/gtest.h>

#include <set>

namespace {
// Splits at LF. A last line without LF is kept, as substr cuts the oversized length down to the
// end of the text; a closing LF adds no empty line after it.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

TEST(PlainWordList, KeepsOnlyLinesOfAsciiLettersAndApostrophes)
{
    // The UTF-8 bytes of the accented letters and the hyphen of x-ray each drop their whole line,
    // while zoo is kept and gains the LF it lacked.
    EXPECT_EQ(plain_word_lines("apple\r\ncaf\xc3\xa9\nBob's\n\nx-ray\nAtat\xc3\xbcrk's\nzoo"),
              "apple\nBob's\nzoo\n");
}

class EnglishDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.main_dictionary_path = SCRIV_ENGLISH_DICTIONARY;
        engine.user_word_path = scratch.file("none.DIC");
        // Words for which normalise_word returns less than 3 are not expected, because the import
        // leaves short words out.
        for (std::string word : lines_of(plain_word_lines(read_bytes(SCRIV_WORD_LIST))))
            if (normalise_word(word) >= 3)
                expected.insert(word);
        // Guards against an empty or cut-off word list, with which the comparisons would prove
        // next to nothing.
        ASSERT_GT(expected.size(), 50000u);
    }

    ScratchDir scratch;
    SpellEngine engine;
    // Ordering by compare_words puts the words in the dictionary's own order and merges those that
    // compare equal, so the set can be compared with the file as a plain sequence.
    std::set<std::string, bool (*)(const std::string&, const std::string&)> expected{
        [](const std::string& a, const std::string& b) { return compare_words(a, b) < 0; }};
};

TEST_F(EnglishDictionaryTest, HoldsExactlyTheWordsOfTheList)
{
    DictionaryFile dictionary(engine, MissingDictionary::leave_absent);
    ASSERT_EQ(dictionary.status(), DictionaryStatus::available);
    EXPECT_EQ(words_from(dictionary.codes()), std::vector<std::string>(expected.begin(), expected.end()));
    // The bucket totals are cumulative, so the last one is the number of words in the whole
    // dictionary.
    EXPECT_EQ(dictionary.header().bucket_total[bucket_count - 1],
              static_cast<int32_t>(expected.size()));
}

TEST_F(EnglishDictionaryTest, HoldsNoFragmentOfAWordWithLettersOutsideAscii)
{
    // The ASCII beginnings of words that go on with an accented letter; they would be found if
    // such lines were cut instead of dropped.
    for (const char* fragment : {"caf", "Asunci", "Atat"}) {
        std::string word = fragment;
        EXPECT_FALSE(check_word(engine, word).correct) << fragment;
    }
}

// Every word of the list looked up as the spell check looks it up. The lookups of the whole list
// are shared out over several tests so that they run side by side.
class EnglishLookupTest : public EnglishDictionaryTest, public ::testing::WithParamInterface<int> {};

constexpr int lookup_shares = 8;

TEST_P(EnglishLookupTest, TheEngineFindsEveryWordOfTheList)
{
    const std::vector<std::string> lines = lines_of(plain_word_lines(read_bytes(SCRIV_WORD_LIST)));
    std::size_t missing = 0;
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < lines.size();
         i += lookup_shares) {
        std::string word = lines[i];
        // Only the first nine missing words are named, so that a broken dictionary does not flood
        // the log; the rest still count.
        if (!check_word(engine, word).correct && ++missing < 10)
            ADD_FAILURE() << lines[i] << " is not found";
    }
    EXPECT_EQ(missing, 0u);
    EXPECT_EQ(scratch.names(), std::vector<std::string>{}); // no user word file was made
}

INSTANTIATE_TEST_SUITE_P(Shares, EnglishLookupTest, ::testing::Range(0, lookup_shares));
} // namespace
