/*
 * Checks check_word from the raw text to the answer: the word is brought to normal form in the
 * caller's string, looked up in the main dictionary's bucket for its first two letters, and then
 * in the user word file. Some tests call the layers below directly, namely search_bucket,
 * probe_dictionary, user_word_file_holds and UserWordCache. The later tests take the dictionary
 * away or damage it and expect lookups still to end with an answer.
 */
#include "spell/word_check.h"

#include "spell/tests/test_files.h"
#include "spell/user_word_cache.h"

#include <gtest/gtest.h>

namespace {
class WordCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // CAT and CATS share the bucket (C,A), while COW and DON'T each lie in another, so tests
        // can tell a miss inside a filled bucket from one in an empty bucket.
        write_bytes(dir.file("SCRIVLET.DIC"), dictionary_bytes({"CAT", "CATS", "COW", "DON'T"}));
    }

    // Works on a copy because check_word writes the normal form back into its argument.
    WordCheck check(const std::string& text)
    {
        std::string word = text;
        return check_word(engine, word);
    }

    ScratchDir dir;
    SpellEngine engine = engine_in(dir);
};

TEST_F(WordCheckTest, LooksWordsUpInTheirBucketThenInTheUserWordFile)
{
    write_bytes(dir.file("12.DIC"), "CAB\nZYMURGY\n");
    // CAB misses in a filled bucket and ZYMURGY in an empty one, and both must go on to the user
    // word file. CA, OK and 'TIS are in neither file and still pass.
    const struct {
        const char* text;
        bool correct;
    } cases[] = {
        {"cats", true},     {"CAT", true},   {"Cow.", true},  {"don't,", true},
        {"cab", true},      {"zymurgy", true}, // in the user word file only
        {"cot", false},     {"ca", true},     {"ok", true},    {"'tis", true},
        {"dog", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(check(c.text).correct, c.correct) << c.text;
}

// A file edited by hand out of order holds every word on it, for the plain lookup and for the
// spell check's cache; a caller without a user word file (no path) has none.
TEST_F(WordCheckTest, AUserWordFileOutOfOrderHoldsEveryWordOnIt)
{
    write_bytes(dir.file("12.DIC"), "zymurgy\nMOOSE\ncab\nbee\nmoose\n");
    // The clock runs an hour ahead so that the file just written counts as settled: the first
    // lookup keeps its lines and the later ones are answered from them. The cache stops at the
    // first line not sorting before the word, so BEE is found behind ZYMURGY only if the lines
    // were sorted on reading.
    UserWordCache cache(engine, [] { return UserWordCache::time_of_day() + int64_t{3600} * 1000000000; });
    for (const char* word : {"ZYMURGY", "MOOSE", "CAB", "BEE"}) {
        EXPECT_TRUE(user_word_file_holds(engine, word)) << word;
        EXPECT_TRUE(cache.holds(word)) << word;
    }
    EXPECT_FALSE(user_word_file_holds(engine, "YAK"));
    EXPECT_FALSE(cache.holds("YAK"));

    // A copy, since the cache refers to its engine and reads the path at each lookup; clearing it
    // in engine would change the first cache too.
    SpellEngine no_file = engine;
    no_file.user_word_path.clear();
    UserWordCache none(no_file);
    EXPECT_FALSE(user_word_file_holds(no_file, "BEE"));
    EXPECT_FALSE(none.holds("BEE"));
}

TEST_F(WordCheckTest, StopsAtTheFirstDictionaryWordThatSortsAfterTheWord)
{
    DictionaryFile dictionary(engine, MissingDictionary::create_empty);
    const BucketSearch cats = search_bucket(dictionary, "CATS");
    EXPECT_TRUE(cats.found);
    // CAT and then CATS; COW belongs to another bucket and is not read.
    EXPECT_EQ(cats.records_read, 2);
    const BucketSearch cab = search_bucket(dictionary, "CAB");
    EXPECT_FALSE(cab.found);
    EXPECT_EQ(cab.records_read, 1); // CAT already sorts after CAB
}

TEST_F(WordCheckTest, ALongWordIsLookedUpByItsFirstThirtyLetters)
{
    const std::string thirty = "PNEUMONOULTRAMICROSCOPICSILICO";
    write_bytes(dir.file("12.DIC"), thirty + "\n");
    // 35 letters, of which the last five are cut before the lookup; the caller's string is cut as
    // well.
    std::string word = thirty + "VOLCA";
    EXPECT_TRUE(check_word(engine, word).correct);
    EXPECT_EQ(word, thirty);
}

TEST_F(WordCheckTest, AUserWordFileWrittenByHandIsReadInAnyCaseWithCrLf)
{
    write_bytes(dir.file("12.DIC"), "\r\naardvark\r\nzebra\r\n\r\n");
    EXPECT_TRUE(check("AARDVARK").correct);
    EXPECT_TRUE(check("Zebra").correct);
    // ZEBRA is only the beginning of ZEBRAS, and the whole line has to match.
    EXPECT_FALSE(check("zebras").correct);
}

TEST(WordCheck, AMissingDictionaryIsCreatedEmpty)
{
    ScratchDir dir;
    SpellEngine engine = engine_in(dir);
    std::string word = "cat";
    const WordCheck result = check_word(engine, word);
    EXPECT_FALSE(result.correct);
    EXPECT_TRUE(result.dictionary_available);
    EXPECT_EQ(read_bytes(dir.file("SCRIVLET.DIC")), std::string(dictionary_header_size, '\0'));
    // Only the owner's read and write bits are compared, as the others depend on the umask.
    EXPECT_EQ(file_mode(dir.file("SCRIVLET.DIC")) & 0600u, 0600u);
}

TEST(WordCheck, WithoutADictionaryWordsAreCheckedAgainstTheUserWordFileAlone)
{
    ScratchDir dir;
    SpellEngine engine = engine_in(dir);
    // The directory does not exist, so an empty dictionary cannot be created there as in the test
    // before.
    engine.main_dictionary_path = dir.file("no-such-directory/SCRIVLET.DIC");
    write_bytes(dir.file("12.DIC"), "CAT\n");
    EXPECT_EQ(probe_dictionary(engine), DictionaryStatus::not_available);
    std::string known = "cat";
    const WordCheck found = check_word(engine, known);
    EXPECT_TRUE(found.correct);
    EXPECT_FALSE(found.dictionary_available);
    std::string unknown = "cow";
    EXPECT_FALSE(check_word(engine, unknown).correct);
}

TEST(WordCheck, DamagedDictionariesNeverReadOutsideTheFileOrTheBucket)
{
    ScratchDir dir;
    SpellEngine engine = engine_in(dir);
    const std::string whole = dictionary_bytes({"CAT", "CATS", "COW"});
    DictionaryHeader far = decode_header(whole);
    const auto ca = static_cast<std::size_t>(bucket_of("CA"));
    const auto ze = static_cast<std::size_t>(bucket_of("ZE"));
    far.bucket_start[static_cast<std::size_t>(bucket_of("CO"))] = -5;
    far.bucket_start[ze] = 0x7FFFFFFF;
    // The totals run on from bucket to bucket, so a bucket's count is its entry less the one
    // before. (Z,E) thus claims 0x7FFFFFFF - 0x40000000 = 0x3FFFFFFF words, and the buckets
    // between the two claim none.
    for (std::size_t b = ca; b < bucket_count; ++b) // (C,A) and (Z,E) claim huge counts
        far.bucket_total[b] = b < ze ? 0x40000000 : 0x7FFFFFFF;
    std::string pointing_outside = whole;
    encode_header(far, pointing_outside);
    // A header cut short makes the file damaged; a whole header is enough for available, even if
    // its tables or the stream after it are wrong.
    const struct {
        const char* name;
        std::string bytes;
        DictionaryStatus status;
    } files[] = {
        {"truncated header", whole.substr(0, 100), DictionaryStatus::damaged},
        {"truncated stream", whole.substr(0, whole.size() - 2), DictionaryStatus::available},
        {"tables pointing outside", pointing_outside, DictionaryStatus::available},
        {"empty file", "", DictionaryStatus::damaged},
    };
    for (const auto& f : files) {
        write_bytes(dir.file("SCRIVLET.DIC"), f.bytes);
        EXPECT_EQ(probe_dictionary(engine), f.status) << f.name;
        // CAZ sorts after CAT and CATS, so its search runs on to the end of the bucket; COW and
        // ZEBRA go to the buckets with false starts.
        for (const char* text : {"aardvark", "cat", "cats", "caz", "cow", "zebra"}) {
            std::string word = text;
            check_word(engine, word); // must end without reading outside its buffers
        }
        EXPECT_EQ(read_bytes(dir.file("SCRIVLET.DIC")), f.bytes) << f.name; // never rewritten
    }
    // Words are stored in order, so the two missing bytes belong to the end of the stream and CAT
    // near its start is untouched.
    write_bytes(dir.file("SCRIVLET.DIC"), whole.substr(0, whole.size() - 2));
    std::string cat = "cat";
    EXPECT_TRUE(check_word(engine, cat).correct); // what is whole is still found
}
} // namespace
