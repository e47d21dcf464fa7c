#pragma once
// Every word of the main dictionary held in memory for the length of one spell check, each with
// its frequency rank and the set of letters it holds, so that the suggestions can weigh any word
// near the one typed, whatever its first letters.

#include "spell/packed_words.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The letters A-Z a word holds, a bit each (A the lowest); apostrophes hold none.
constexpr uint32_t letter_set(std::string_view word)
{
    uint32_t set = 0;
    for (const char c : word)
        if (c >= 'A' && c <= 'Z')
            set |= 1u << (c - 'A');
    return set;
}

class DictionaryWords {
public:
    // Adds a normal-form word with its rank; returns its number (0 for the first).
    uint32_t add(std::string_view word, uint32_t rank)
    {
        ranks_.push_back(rank);
        letters_.push_back(letter_set(word));
        return words_.add(word);
    }
    uint32_t size() const { return words_.size(); }

    std::string_view word(uint32_t number) const { return words_.word(number); }
    uint32_t rank(uint32_t number) const { return ranks_[number]; }
    uint32_t letters(uint32_t number) const { return letters_[number]; }

private:
    PackedWords words_;
    std::vector<uint32_t> ranks_;
    std::vector<uint32_t> letters_;
};
