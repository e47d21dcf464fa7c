/*
 * Runs LikelyWords over small dictionaries written by each test and checks which words it offers
 * and in what order. A candidate stands by its edit cost plus an addition for its rank in the
 * frequency list; the lowest standing comes first, and word order breaks a tie. The fixture's
 * helpers write the files, then suggest returns the words of the pick list in slot order. The last
 * test compares the two modes of Suggester.
 */
#include "spell/likely_words.h"

#include "spell/suggester.h"
#include "spell/tests/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A check's suggestions over SCRIVLET.DIC, 12.DIC and SCRIVLET.FRQ in a scratch directory.
class LikelyWordsTest : public ::testing::Test {
protected:
    void SetUp() override { engine.word_frequency_path = dir.file("SCRIVLET.FRQ"); }

    void dictionary(const std::vector<std::string>& words) { write_bytes(dir.file("SCRIVLET.DIC"), dictionary_of_words(words)); }
    void frequencies(const std::string& list) { write_bytes(dir.file("SCRIVLET.FRQ"), list); }
    void personal(const std::string& lines) { write_bytes(dir.file("12.DIC"), lines); }

    std::vector<std::string> suggest(const std::string& word)
    {
        PickList list;
        list.clear();
        likely.suggest(word, list);
        return pick_list_words(list);
    }

    // Members are built in this order: the engine needs the directory, the cache the engine, and
    // LikelyWords both.
    ScratchDir dir;
    SpellEngine engine = engine_in(dir);
    DictionaryCache cache{engine};
    LikelyWords likely{engine, cache};
};

TEST_F(LikelyWordsTest, FindsTheWordMeantWhateverItsFirstLetters)
{
    // No frequency list is written, so the costs decide: for SKOOL, SCHOOL costs 50 and SPOOL,
    // with P for K, 100.
    dictionary({"THE", "TEA", "PHONE", "KNIFE", "NICE", "CERTAIN", "CURTAIN", "SCHOOL", "SPOOL"});
    EXPECT_EQ(suggest("teh").front(), "THE");
    EXPECT_EQ(suggest("fone"), (std::vector<std::string>{"PHONE"}));
    EXPECT_EQ(suggest("Nife").front(), "KNIFE");
    EXPECT_EQ(suggest("sertain").front(), "CERTAIN");
    EXPECT_EQ(suggest("skool").front(), "SCHOOL");
    EXPECT_TRUE(suggest("zqxwv").empty());
}

TEST_F(LikelyWordsTest, TheCommonerOfWordsAsNearComesFirstAndTheUnrankedLast)
{
    dictionary({"CAT", "COT", "CUT"}); // each one letter from CXT
    // All three cost 100, so rank decides: CUT adds nothing, COT in second place adds 8 and stands
    // at 108, and CAT, not listed, adds more.
    frequencies("cut\ncot\n");
    EXPECT_EQ(suggest("cxt"), (std::vector<std::string>{"CUT", "COT", "CAT"}));
}

TEST_F(LikelyWordsTest, WithoutTheFrequencyListTheCostAloneRanks)
{
    dictionary({"CAT", "COT", "CUT", "CXTS"});
    EXPECT_EQ(suggest("cxt"), (std::vector<std::string>{"CAT", "COT", "CUT", "CXTS"}))
        << "each is a letter from CXT, and the word order breaks the tie";
    EXPECT_EQ(suggest("cutt").front(), "CUT") << "a letter doubled (50) is nearer";
}

TEST_F(LikelyWordsTest, AStandingAddsAStepForEachDoublingOfTheRank)
{
    frequencies("one\ntwo\nthree\nfour\nfive\nsix\nseven\n");
    dictionary({"SOMETHING"});
    suggest("somethign"); // reads the list: seven words
    // Ranks 2 and 3 add one step of 8, ranks 4 to 7 two steps. An unranked word adds 32 here, four
    // steps, which puts it behind every word of the list at the same cost.
    const struct {
        int cost;
        uint32_t rank;
        int standing;
    } cases[] = {
        {60, 1, 60}, {60, 2, 68}, {60, 3, 68}, {60, 4, 76}, {60, 7, 76}, {60, WordFrequency::unranked, 92},
    };
    for (const auto& c : cases)
        EXPECT_EQ(likely.standing(c.cost, c.rank), c.standing) << c.rank;
}

TEST_F(LikelyWordsTest, AContractionRanksAsThePartBeforeItsApostrophe)
{
    // The list, as spoken English written down, counts DON as a word and lacks DON'T.
    dictionary({"DON", "DON'T", "DONE", "DOT"});
    // DON'T costs 20 and takes DON's first rank, so it stands at 20. DON stands at 100; DONE and
    // DOT, ranks 2 and 3, both stand at 108 and fall into word order.
    frequencies("don\ndone\ndot\n");
    EXPECT_EQ(suggest("dont"), (std::vector<std::string>{"DON'T", "DON", "DONE", "DOT"}));
}

TEST_F(LikelyWordsTest, PersonalWordsAreCandidatesAndReadAtEverySuggestion)
{
    dictionary({"SCRIPT", "SCRIPTS"});
    const std::vector<std::string> before = suggest("scrivlte");
    EXPECT_EQ(std::count(before.begin(), before.end(), "SCRIVLET"), 0);
    // Written between two suggestions of the same LikelyWords with nothing reset, so the file has
    // to be read again to be seen.
    personal("SCRIVLET\nSCRIPT\n");
    EXPECT_EQ(suggest("scrivlte").front(), "SCRIVLET");
    const std::vector<std::string> both = suggest("scirpt");
    EXPECT_EQ(both.front(), "SCRIPT");
    EXPECT_EQ(std::count(both.begin(), both.end(), "SCRIPT"), 1) << "once, though both files hold it";
}

TEST_F(LikelyWordsTest, WithoutADictionaryThePersonalWordsAreStillOffered)
{
    // No main dictionary is written here; the suggestion itself creates one, a header without
    // words.
    personal("zorbly\r\n");
    EXPECT_EQ(suggest("zrobly"), (std::vector<std::string>{"ZORBLY"}));
    EXPECT_EQ(read_bytes(dir.file("SCRIVLET.DIC")), std::string(5408, '\0')) << "created empty";
}

TEST_F(LikelyWordsTest, NothingForACorrectOrShortWordAndTenAtMost)
{
    dictionary({"CAB", "CAD", "CAM", "CAN", "CAP", "CAR", "CAT", "CAW", "CAY", "COB", "COD", "COG", "CUB"});
    PickList list;
    list.clear();
    list.slot[0].score = 7;
    likely.suggest("cat", list);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.slot[0].score, 0) << "the scores are reset";
    EXPECT_TRUE(suggest("ca").empty());
    // CAD costs 70 and the other eight words in CA 100 each, so the tenth slot goes to a word two
    // letters away.
    const std::vector<std::string> words = suggest("cax");
    ASSERT_EQ(words.size(), 10u);
    EXPECT_EQ(words.front(), "CAD") << "X is beside D on the keyboard";
}

// The door's two modes: the default one gives exactly the usual pick list (suggest_words).
TEST_F(LikelyWordsTest, TheSuggesterOfEachMode)
{
    dictionary({"CAT", "CATS", "COW", "RECEIVE", "RECITE", "RELIEVE", "REPRIEVE", "SIEVE"});
    // Each call has a cache of its own, apart from the fixture's, so nothing read for one mode or
    // word serves the next.
    const auto suggested = [this](SuggestionMode mode, const std::string& word) {
        DictionaryCache check(engine);
        Suggester suggester(engine, check, mode);
        PickList list;
        list.clear();
        suggester.suggest(word, list);
        return pick_list_words(list);
    };
    for (const char* word : {"recieve", "CATTS", "sieev", "cow", "ct", "rexxxxx"}) {
        PickList usual;
        usual.clear();
        suggest_words(engine, word, usual);
        EXPECT_EQ(suggested(SuggestionMode::same_ending, word), pick_list_words(usual)) << word;
    }
    // The same-ending mode has nothing for SIEEV, since SIEVE ends in VE and not EV; by edits it
    // is one swap away.
    EXPECT_EQ(suggested(SuggestionMode::likely_words, "sieev").front(), "SIEVE");
    EXPECT_EQ(suggested(SuggestionMode::likely_words, "recieve").front(), "RECEIVE");
}
} // namespace
