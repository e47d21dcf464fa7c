#include "spell/suggestions.h"

#include "spell/tests/test_files.h"

#include <gtest/gtest.h>

namespace {

TEST(WordScore, CountsSharedCharactersOnlyWhenTheLastTwoAgree)
{
    EXPECT_EQ(word_score("RECEIVE", "RECIEVE"), 18);
    EXPECT_EQ(word_score("RELIEVE", "RECIEVE"), 18);
    EXPECT_EQ(word_score("RECITE", "RECIEVE"), 0); // ends in TE
    EXPECT_EQ(word_score("ABE", "XBE"), 2 + 2);    // B and E pair, and match in place
    EXPECT_EQ(word_score("EE", "EEE"), 6 + 2);
    EXPECT_EQ(word_score("E", "EE"), 0);
}

TEST(PickList, ANewScoreTakesTheFirstLowerSlotAndNothingMoves)
{
    PickList list;
    list.clear();
    offer_to_pick_list(list, "FIVE", 5);
    offer_to_pick_list(list, "THREE", 3);
    offer_to_pick_list(list, "ZERO", 0);   // never enters
    offer_to_pick_list(list, "SEVEN", 7);  // replaces FIVE, which is dropped
    offer_to_pick_list(list, "THREE2", 3); // a tie keeps THREE; the free slot 3 takes it
    offer_to_pick_list(list, "FOUR", 4);   // replaces THREE in slot 2
    EXPECT_EQ(pick_list_words(list), (std::vector<std::string>{"SEVEN", "FOUR", "THREE2"}));
    EXPECT_EQ(list.slot[0].score, 7);
    EXPECT_EQ(list.slot[1].score, 4);
}

TEST(PickList, TheSlotRuleOnALargerBucketKeepsTenAndDropsTheReplaced)
{
    PickList list;
    list.clear();
    for (int i = 1; i <= 12; ++i) // rising scores: each one takes slot 1 again
        offer_to_pick_list(list, "W" + std::to_string(i), i);
    EXPECT_EQ(pick_list_words(list), (std::vector<std::string>{"W12"}));
    list.clear();
    for (int i = 12; i >= 1; --i) // falling scores fill the slots in order, two left out
        offer_to_pick_list(list, "W" + std::to_string(i), i);
    EXPECT_EQ(list.count(), 10);
    EXPECT_EQ(list.slot[0].word, "W12");
    EXPECT_EQ(list.slot[9].word, "W3");
}

class SuggestionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_bytes(dir.file("SCRIVLET.DIC"),
                    dictionary_bytes({"CAT", "CATS", "COW", "RECEIVE", "RECITE", "RELIEVE",
                                      "REPRIEVE", "SIEVE"}));
    }

    std::vector<std::string> suggest(const std::string& word)
    {
        PickList list;
        list.clear();
        suggest_words(engine, word, list);
        return pick_list_words(list);
    }

    ScratchDir dir;
    SpellEngine engine = engine_in(dir);
};

TEST_F(SuggestionsTest, RanksTheWordsOfTheBucketWithTheSameEnding)
{
    // REPRIEVE scores 15 and comes third; SIEVE is of another bucket, RECITE ends in TE.
    EXPECT_EQ(suggest("recieve"), (std::vector<std::string>{"RECEIVE", "RELIEVE", "REPRIEVE"}));
    EXPECT_EQ(suggest("CATTS"), (std::vector<std::string>{"CATS"})); // CAT ends in AT
}

TEST_F(SuggestionsTest, NothingForCorrectShortOrUnmatchedWords)
{
    EXPECT_TRUE(suggest("receive").empty());
    EXPECT_TRUE(suggest("re").empty());
    EXPECT_TRUE(suggest("rexxxxx").empty()); // no word of (R,E) ends in XX
    EXPECT_TRUE(suggest("zzzzt").empty());   // an empty bucket
}
} // namespace
