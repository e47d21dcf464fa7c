// The user word file as a spell check keeps it gives user_word_file_holds's answer for every word
// and file, and a file changed, replaced, removed or newly there is read anew.
#include "spell/user_word_cache.h"

#include "spell/tests/test_files.h"
#include "spell/user_word_file.h"
#include "spell/word_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
// A clock long after every file of the test was written: what the cache reads counts as settled
// at once, so that its kept lines and stamps are what the next lookups use.
int64_t much_later() { return UserWordCache::time_of_day() + 3600LL * 1000000000; }

const std::vector<std::string> probe_words = {"AAA", "APPLE", "CAT", "COW", "DEBT", "DON'T", "ZEBRA", "ZZZ"};

TEST(UserWordCache, SameAnswersAsTheFileReadAtEveryLookup)
{
    using namespace std::string_literals;
    const struct {
        const char* name;
        bool present;
        std::string bytes;
    } cases[] = {
        {"Missing", false, ""},
        {"Empty", true, ""},
        {"Sorted", true, "APPLE\nCOW\nDON'T\nZEBRA\n"},
        {"LowerCaseCrLf", true, "apple\r\ncow\r\nzebra"},
        {"OutOfOrder", true, "COW\nAPPLE\nZEBRA\nCAT\n"}, // CAT and APPLE lie behind a later word
        {"EmptyLinesAndNul", true, "\n\nAPPLE\0\0CAT\n\nZZZ\n"s},
    };
    for (const auto& c : cases)
        for (const UserWordCache::Clock clock : {&much_later, &UserWordCache::time_of_day}) {
            ScratchDir dir;
            SpellEngine engine = engine_in(dir);
            if (c.present)
                write_bytes(dir.file("12.DIC"), c.bytes);
            UserWordCache cache(engine, clock);
            for (int round = 0; round < 2; ++round)
                for (const std::string& word : probe_words)
                    EXPECT_EQ(cache.holds(word), user_word_file_holds(engine, word)) << c.name << " " << word;
        }
}

TEST(UserWordCache, AFileReplacedRemovedOrAddedToIsReadAnew)
{
    ScratchDir dir;
    SpellEngine engine = engine_in(dir);
    write_bytes(dir.file("SCRIVLET.DIC"), dictionary_bytes({"CAT"}));
    write_bytes(dir.file("12.DIC"), "APPLE\n");
    UserWordCache cache(engine, much_later);
    EXPECT_TRUE(cache.holds("APPLE"));
    EXPECT_FALSE(cache.holds("ZEBRA"));

    std::string error;
    ASSERT_TRUE(replace_file_by_rename(dir.file("12.DIC"), "APPLE\nZEBRA\n", error)) << error; // another node
    EXPECT_TRUE(cache.holds("ZEBRA"));

    std::string word = "COW";
    ASSERT_EQ(add_user_word(engine, word).result, AddResult::added); // this check
    cache.forget();
    EXPECT_TRUE(cache.holds("COW"));

    ASSERT_EQ(std::remove(dir.file("12.DIC").c_str()), 0);
    EXPECT_FALSE(cache.holds("APPLE"));
    EXPECT_FALSE(cache.holds("COW"));
}

// A file that appears in a directory changed just now is found at once: such a directory is
// listed again at every lookup, since its time stamps need not tell the change.
TEST(UserWordCache, AFileThatAppearsInAnyCaseIsFound)
{
    for (const char* name : {"12.DIC", "12.dic"}) {
        ScratchDir dir;
        SpellEngine engine = engine_in(dir);
        UserWordCache cache(engine);
        EXPECT_FALSE(cache.holds("APPLE")) << name;
        write_bytes(dir.file(name), "APPLE\n");
        EXPECT_TRUE(cache.holds("APPLE")) << name;
        write_bytes(dir.file("12.DIc"), "ZEBRA\n"); // of two names the first in byte order
        EXPECT_EQ(cache.holds("ZEBRA"), user_word_file_holds(engine, "ZEBRA")) << name;
        EXPECT_EQ(cache.holds("APPLE"), user_word_file_holds(engine, "APPLE")) << name;
    }
}
} // namespace
