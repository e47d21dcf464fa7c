#pragma once
// How far a dictionary word lies from what the caller typed, counted the way people make
// mistakes: an edit is dearer or cheaper by how likely it is. The units are a hundredth of a
// letter wrong, so a letter put for another, left out or typed too many costs 100, and
//  - two letters typed the wrong way round ("teh" for THE) cost 60, a letter put two places from
//    where it belongs ("yatch" for YACHT, "tounge" for TONGUE) 80;
//  - a doubled letter typed single or a single one doubled ("ocurred", "untill") costs 50, a
//    vowel left out or put in ("intresting", "arguement") 70;
//  - an apostrophe left out or put in ("dont" for DON'T) costs 20;
//  - a vowel put for another ("seperate") costs 60, a letter put for the key beside it on a
//    QWERTY keyboard ("thw" for THE) 70;
//  - a spelling that sounds the same ("fone" for PHONE, "nife" for KNIFE) costs what
//    sound_alike_spellings() says.
// Each character of either word takes part in at most one edit (letters typed the wrong way round
// are not then edited again), which keeps the count a fair measure of how many slips it took.
// Words are in normal form (upper case and apostrophes); only their first 30 characters count.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int cost_of_a_wrong_letter = 100;

// The costs from one typed word to many dictionary words: what depends on the typed word alone is
// worked out once.
class EditCost {
public:
    explicit EditCost(std::string_view typed);

    // The cheapest way to turn the typed word into word. When it is certain to cost more than
    // limit, the count stops early and returns some value above limit.
    int to(std::string_view word, int limit) const;

    // A cost that no word holding these letters (letter_set) can be reached below: each letter of
    // the typed word that the word lacks has to be edited away, and each letter the word holds
    // that the typed one lacks edited in, at the least share of an edit that can do it.
    int least_for(uint32_t word_letters) const;

private:
    // A sound-alike spelling whose typed side ends at a given place of the typed word.
    struct Respelling {
        std::size_t typed_length;
        std::string_view wanted;
        int cost;
    };

    std::string typed_;
    std::array<int, 31> extra_{}; // the cost of leaving out typed character i
    std::array<std::vector<Respelling>, 31> respellings_; // by the end of their typed side
    std::size_t reach_back_ = 3; // the most rows an edit spans
    uint32_t letters_ = 0; // letter_set of the typed word
    // The least share of an edit that takes each letter away from the typed word or brings it in.
    std::array<int16_t, 26> away_{};
    std::array<int16_t, 26> in_{};
};

// EditCost(typed).to(word, limit).
int edit_cost(std::string_view typed, std::string_view word, int limit);
