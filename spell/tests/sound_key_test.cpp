#include "spell/sound_key.h"
#include "spell/sound_key_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
// The numbers of the words found near a key, each once, in order.
std::vector<uint32_t> numbers_near(const SoundKeyIndex& index, const std::string& key)
{
    std::vector<uint32_t> numbers;
    index.for_each_near(key, [&numbers](uint32_t number) { numbers.push_back(number); });
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

TEST(SoundKey, SpellingsOfOneSoundMeet)
{
    const struct {
        const char* word;
        const char* key;
    } cases[] = {
        {"RECEIVE", "R*K*V*"},  {"RECIEVE", "R*K*V*"}, {"PHONE", "F*N*"},   {"FONE", "F*N*"},
        {"SCHOOL", "SK*L"},     {"SKOOL", "SK*L"},     {"KNIFE", "N*F*"},   {"WRONG", "R*NG"},
        {"PSALM", "S*LM"},      {"GNOME", "N*M*"},     {"QUICK", "K*K"},    {"EXCEPT", "*XK*PT"},
        {"ZOO", "S*"},          {"DON'T", "D*NT"},     {"TOMMOROW", "T*M*R*W"},
        {"TOMORROW", "T*M*R*W"}, {"RHYTHM", "RH*THM"}, {"A", "*"},          {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sound_key(c.word), c.key) << c.word;
    // Only the first 30 characters of a word count.
    EXPECT_EQ(sound_key(std::string(29, 'B') + "AK"), "B*");
}

class SoundKeyIndexTest : public ::testing::Test {
protected:
    // Words 0 to 5; the first two filed deep.
    void SetUp() override
    {
        const std::vector<std::string> words = {"REMEMBER", "TONIGHT", "RECEIVE", "YACHT", "NIGHT", "SCHOOL"};
        for (uint32_t number = 0; number < words.size(); ++number)
            index.add(sound_key(words[number]), number, number < 2);
        index.finish();
    }

    std::vector<uint32_t> found(const std::string& typed) const { return numbers_near(index, sound_key(typed)); }

    SoundKeyIndex index;
};

TEST_F(SoundKeyIndexTest, FindsTheWordsWithinOneSlipOfTheKey)
{
    EXPECT_EQ(found("RECIEVE"), (std::vector<uint32_t>{2})); // the same key
    EXPECT_EQ(found("RESEIVE"), (std::vector<uint32_t>{2})); // a key character put for another
    EXPECT_EQ(found("RCEIVE"), (std::vector<uint32_t>{2}));  // left out
    EXPECT_EQ(found("RECEIVER"), (std::vector<uint32_t>{2})); // put in
    EXPECT_EQ(found("YATCH"), (std::vector<uint32_t>{3}));   // moved two places
    EXPECT_EQ(found("SHCOOL"), (std::vector<uint32_t>{5}));  // two the wrong way round
    // NIGHT by the two the wrong way round; TONIGHT, filed deep, has N*GHT two left out.
    EXPECT_EQ(found("NIGTH"), (std::vector<uint32_t>{1, 4}));
    EXPECT_TRUE(found("ZZZZZZ").empty());
}

TEST_F(SoundKeyIndexTest, WordsFiledDeepAreFoundTwoSlipsAway)
{
    EXPECT_EQ(found("REMBER"), (std::vector<uint32_t>{0}));  // two left out
    EXPECT_EQ(found("TONITE"), (std::vector<uint32_t>{1}));  // G and H left out, E put in
    EXPECT_TRUE(found("NITE").empty()) << "NIGHT is not filed deep";
}

TEST(SoundKeyIndex, EmptyAndLongKeys)
{
    std::string long_key;
    for (int i = 0; i < 50; ++i)
        long_key += "K*";
    SoundKeyIndex index;
    index.add("", 0, true);
    index.add(long_key, 1, true); // counted by its first 64 characters
    index.finish();
    EXPECT_EQ(numbers_near(index, ""), (std::vector<uint32_t>{0}));
    EXPECT_EQ(numbers_near(index, long_key.substr(0, 64)), (std::vector<uint32_t>{1}));
    SoundKeyIndex unfinished;
    unfinished.finish();
    unfinished.for_each_near("K*T", [](uint32_t) { FAIL() << "nothing was filed"; });
}
} // namespace
