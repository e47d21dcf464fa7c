#include "spell/dictionary_header.h"
#include "spell/word_record.h"

#include "spell/tests/test_files.h"

#include <gtest/gtest.h>

namespace {
int bucket(const char* first_two)
{
    return bucket_of(first_two);
}

// All records of a stream, each expanded, read from its first code to its end.
std::vector<std::string> read_all(const std::string& bytes)
{
    ByteReader input(bytes);
    CodeReader codes(input, dictionary_header_size);
    codes.seek_code(0);
    std::vector<std::string> words;
    std::string record;
    std::string previous;
    while (read_word(codes, record) == RecordRead::whole)
        words.push_back(expand_word(record, previous));
    return words;
}

TEST(DictionaryFormat, TheWorkedExampleIsByteForByte)
{
    const std::string bytes = dictionary_bytes({"CAT", "CATS", "COW"});
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(dictionary_header_size + 9));
    EXPECT_EQ(bytes.substr(dictionary_header_size),
              std::string("\x08\x04\xDB\x70\x34\x9B\x08\xE5\x9B", 9));
    const DictionaryHeader header = decode_header(bytes);
    EXPECT_EQ(header.bucket_start[bucket("CA")], 0);
    EXPECT_EQ(header.bucket_start[bucket("CO")], 8);
    for (int b = 0; b < bucket_count; ++b) {
        const int expected = b < bucket("CA") ? 0 : b < bucket("CO") ? 2 : 3;
        ASSERT_EQ(header.bucket_total[b], expected) << "bucket " << b;
        if (b != bucket("CA") && b != bucket("CO")) {
            ASSERT_EQ(header.bucket_start[b], 0) << "bucket " << b;
        }
    }
    EXPECT_EQ(read_all(bytes), (std::vector<std::string>{"CAT", "CATS", "COW"}));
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
        std::string written = c.previous;
        const std::string record = compress_word(c.word, written);
        EXPECT_EQ(record, c.record) << c.word;
        EXPECT_EQ(written, c.word);
        std::string read = c.previous;
        EXPECT_EQ(expand_word(record, read), c.word) << c.word;
    }
}

TEST(WordRecords, WordsSharing26To29CharactersReadBackThroughTheFile)
{
    const std::string stem = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD"; // 30 characters
    std::vector<std::string> words;
    for (std::size_t length = 26; length <= 30; ++length)
        words.push_back(stem.substr(0, length));
    words.push_back("ABD");  // back to a short record in the same bucket
    words.push_back("ACE");  // the next bucket starts whole
    words.push_back("ACES");
    const std::string bytes = dictionary_bytes(words);
    EXPECT_EQ(read_all(bytes), words);
    const DictionaryHeader header = decode_header(bytes);
    EXPECT_EQ(bucket_word_count(header, bucket("AB")), 6);
    EXPECT_EQ(bucket_word_count(header, bucket("AC")), 2);
}

TEST(WordRecords, DamagedRecordsStayWithinTheirBuffers)
{
    std::string previous = "CAT";
    EXPECT_EQ(expand_word("#\x7fS", previous), "CATS"); // a count beyond the previous word
    previous = "CAT";
    EXPECT_EQ(expand_word("#!S", previous), "S");       // a count below "A"
    previous = "CAT";
    EXPECT_EQ(expand_word("#", previous), "");
    previous = std::string(30, 'Q');
    EXPECT_EQ(expand_word("#D" + std::string(30, 'R'), previous).size(), 30u);

    // A record of 40 letters with no end code before the file ends: kept to 30, then unusable.
    std::string stream(dictionary_header_size, '\0');
    CodeWriter writer(stream);
    for (int i = 0; i < 40; ++i)
        writer.write_code(1);
    writer.finish();
    ByteReader input(stream);
    CodeReader codes(input, dictionary_header_size);
    codes.seek_code(0);
    std::string record;
    EXPECT_EQ(read_word(codes, record), RecordRead::end_of_file);
    EXPECT_EQ(record.size(), 30u);
}
} // namespace
