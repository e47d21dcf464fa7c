/*
 * Holds the stored form of a dictionary against values worked out by hand: whole files, single
 * records from compress_word, and raw code streams. Word lists pass through dictionary_bytes and
 * come back through words_of_bytes, which tests writer and reader together; the literal bytes
 * catch a change made to both. Damaged streams bypass the compressor and are put together code by
 * code with CodeWriter.
 */
#include "spell/dictionary_header.h"
#include "spell/code_table.h"
#include "spell/word_record.h"

#include "spell/tests/test_files.h"

#include <gtest/gtest.h>

namespace {
int bucket(const char* first_two)
{
    return bucket_of(first_two);
}

TEST(DictionaryFormat, TheWorkedExampleIsByteForByte)
{
    const std::string bytes = dictionary_bytes({"CAT", "CATS", "COW"});
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(dictionary_header_size + 9));
    // Each code takes six bits, four codes to three bytes. 08 04 DB splits into 2, 0, 19, 27: C,
    // A, T and the end code. 70 34 9B gives 28, 3, 18, 27: the prefix mark, three shared letters,
    // S, end. The last three bytes are COW, written whole.
    EXPECT_EQ(bytes.substr(dictionary_header_size),
              std::string("\x08\x04\xDB\x70\x34\x9B\x08\xE5\x9B", 9));
    const DictionaryHeader header = decode_header(bytes);
    EXPECT_EQ(header.bucket_start[bucket("CA")], 0);
    // Starts count codes after the header, not bytes: CAT and CATS take four codes each.
    EXPECT_EQ(header.bucket_start[bucket("CO")], 8);
    for (int b = 0; b < bucket_count; ++b) {
        // Totals run on from bucket to bucket, so (C,A) and the empty buckets after it hold 2
        // until (C,O) adds its word.
        const int expected = b < bucket("CA") ? 0 : b < bucket("CO") ? 2 : 3;
        ASSERT_EQ(header.bucket_total[b], expected) << "bucket " << b;
        if (b != bucket("CA") && b != bucket("CO")) {
            ASSERT_EQ(header.bucket_start[b], 0) << "bucket " << b;
        }
    }
    EXPECT_EQ(words_of_bytes(bytes), (std::vector<std::string>{"CAT", "CATS", "COW"}));
    std::string encoded(dictionary_header_size, '\0');
    encode_header(header, encoded);
    EXPECT_EQ(encoded, bytes.substr(0, dictionary_header_size));
}

TEST(DictionaryFormat, AnEmptyDictionaryIsTheHeaderOfZeros)
{
    EXPECT_EQ(dictionary_bytes({}), std::string(dictionary_header_size, '\0'));
}

TEST(WordRecords, SharedPrefixFromTwoCharactersAndNeverACountAbove26)
{
    struct Case {
        std::string previous;
        std::string word;
        std::string record;
    };
    // The count is a character from A up: 3 shared letters give D, 26 give [, which follows Z.
    // Beyond 26 the count stays at [ and the surplus shared letters are spelled out again.
    const std::string stem = "ABCDEFGHIJKLMNOPQRSTUVWXYZABC"; // 29 characters
    const Case cases[] = {
        {"", "CAT", "CAT"},
        {"CAT", "COW", "COW"},     // one shared character: plain
        {"CAT", "CAB", "#CB"},     // two: the prefix form, even though it saves nothing
        {"CAT", "CATS", "#DS"},
        {"DON", "DON'T", "#D'T"},
        {stem.substr(0, 26), stem.substr(0, 26) + "S", "#[S"},             // n = 26
        {stem.substr(0, 27), stem.substr(0, 27) + "S", "#[" + stem.substr(26, 1) + "S"},
        {stem.substr(0, 28), stem.substr(0, 28) + "S", "#[" + stem.substr(26, 2) + "S"},
        {stem, stem + "S", "#[" + stem.substr(26, 3) + "S"},                // n = 29
    };
    for (const Case& c : cases) {
        // Goes in as the previous word and comes out as the new one, ready for the next record.
        std::string written = c.previous;
        const std::string record = compress_word(c.word, written);
        EXPECT_EQ(record, c.record) << c.word;
        EXPECT_EQ(written, c.word);
    }
}

TEST(WordRecords, WordsSharing26To29CharactersReadBackThroughTheFile)
{
    const std::string stem = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD"; // 30 characters
    std::vector<std::string> words;
    // Each word adds one letter to the last, so the shared lengths are 26, 27, 28 and 29.
    for (std::size_t length = 26; length <= 30; ++length)
        words.push_back(stem.substr(0, length));
    words.push_back("ABD");  // back to a short record in the same bucket
    words.push_back("ACE");  // the next bucket starts whole
    words.push_back("ACES");
    const std::string bytes = dictionary_bytes(words);
    EXPECT_EQ(words_of_bytes(bytes), words);
    const DictionaryHeader header = decode_header(bytes);
    EXPECT_EQ(bucket_word_count(header, bucket("AB")), 6);
    EXPECT_EQ(bucket_word_count(header, bucket("AC")), 2);
}

// Records as codes, each list ended by the end code where the record has one.
std::vector<std::string> read_codes(const std::vector<int>& codes)
{
    // words_of_bytes steps over the header by its size without decoding it, so zeros will do.
    std::string stream(dictionary_header_size, '\0');
    CodeWriter writer(stream);
    for (int code : codes)
        writer.write_code(code);
    writer.finish();
    return words_of_bytes(stream);
}

TEST(WordRecords, DamagedRecordsStayWithinTheirBuffers)
{
    const int end = end_of_record_code;
    const int prefix = prefix_code;
    const int C = 2, A = 0, T = 19, S = 18; // letters
    const std::vector<std::string> none;
    struct Case {
        const char* what;
        std::vector<int> codes;
        std::vector<std::string> words;
    };
    std::vector<int> long_record(40, 1);
    long_record.push_back(end);
    std::vector<int> long_prefixed = {C, A, T, end, prefix, 3};
    long_prefixed.insert(long_prefixed.end(), 40, 1);
    long_prefixed.push_back(end);
    // A count is cut to the length of the previous word, so 62 after CAT means 3. Words are cut at
    // 30 letters, shared ones included: 3 + 27. A record that lacks its end code yields no word.
    const Case cases[] = {
        {"a count beyond the previous word", {C, A, T, end, prefix, 62, S, end}, {"CAT", "CATS"}},
        {"a count below A", {C, A, T, end, prefix, apostrophe_code, S, end}, {"CAT", "S"}},
        {"the mark alone", {C, A, T, end, prefix, end, C, end}, {"CAT", "", "C"}},
        {"a prefix record first", {prefix, 5, C, A, T, end}, {"CAT"}},
        {"a record of 40 letters", long_record, {std::string(30, 'B')}},
        {"a prefix record of 43 letters", long_prefixed, {"CAT", "CAT" + std::string(27, 'B')}},
        {"no end code before the end of the file", {C, A, T, end, C, A, T}, {"CAT"}},
        {"the file ends after the mark", {C, A, T, end, prefix}, {"CAT"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read_codes(c.codes), c.words) << c.what;
}
} // namespace
