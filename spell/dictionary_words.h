#pragma once
// Every word of the main dictionary held in memory for the length of one spell check, each with
// its frequency rank and the set of letters it holds, so that the suggestions can weigh any word
// near the one typed, whatever its first letters.

#include <cstdint>
#include <string>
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
    uint32_t add(std::string_view word, uint32_t rank);
    std::size_t size() const { return ends_.size(); }

    std::string_view word(uint32_t number) const
    {
        const uint32_t begin = number == 0 ? 0 : ends_[number - 1];
        return std::string_view(characters_).substr(begin, ends_[number] - begin);
    }
    uint32_t rank(uint32_t number) const { return ranks_[number]; }
    uint32_t letters(uint32_t number) const { return letters_[number]; }

private:
    std::string characters_;     // the words one after the other
    std::vector<uint32_t> ends_; // word i runs from ends_[i - 1] (0 for the first) to ends_[i]
    std::vector<uint32_t> ranks_;
    std::vector<uint32_t> letters_;
};
