#pragma once
// Many short words kept one after the other in one string, each found by its number: far less
// memory, and far fewer allocations, than a string for each.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PackedWords {
public:
    // Adds a word; returns its number (0 for the first).
    uint32_t add(std::string_view word)
    {
        characters_.append(word);
        ends_.push_back(static_cast<uint32_t>(characters_.size()));
        return static_cast<uint32_t>(ends_.size() - 1);
    }
    std::string_view word(uint32_t number) const
    {
        const uint32_t begin = number == 0 ? 0 : ends_[number - 1];
        return std::string_view(characters_).substr(begin, ends_[number] - begin);
    }
    uint32_t size() const { return static_cast<uint32_t>(ends_.size()); }
    void clear()
    {
        characters_.clear();
        ends_.clear();
    }

private:
    std::string characters_;
    std::vector<uint32_t> ends_; // word i runs from ends_[i - 1] (0 for the first) to ends_[i]
};
