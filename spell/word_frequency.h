#pragma once
// How common each word is: a ranked list of words, the commonest first, one word a line (any
// case, CR LF or LF; the file the build makes holds upper-case words with LF line ends). A word's
// rank is its line among the usable lines, 1 for the first; a word listed twice keeps its first
// rank; lines that are no word in normal form are passed over. (Words of two letters are never
// misspelled, but they rank the contractions made of them, see LikelyWords.)
// Words the list does not hold rank after all those it holds. A list is read as far as 16 MB.

#include "common/file_io.h"
#include "spell/packed_words.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class WordFrequency {
public:
    static constexpr uint32_t unranked = UINT32_MAX;

    // Reads the list (through open_shared). False, and no word ranked, when it cannot be read.
    bool load(const std::string& path, const Sleeper& sleep);
    // The same from the bytes of a list.
    void load_text(std::string_view text);

    // The rank of a normal-form word, or unranked.
    uint32_t rank(std::string_view word) const;
    // How many words are ranked (0: the list is missing or empty).
    uint32_t size() const { return words_.size(); }

private:
    uint64_t* slot_for(std::string_view word, uint32_t hash);

    PackedWords words_; // in the order of the list
    // hash << 32 | word number + 1 (0: free), searched from a word's hash to the first free entry.
    std::vector<uint64_t> table_;
};
