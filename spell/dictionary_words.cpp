/*
 * Appends a word's characters to one shared run, and its end, rank and letters to parallel lists.
 */
#include "spell/dictionary_words.h"

uint32_t DictionaryWords::add(std::string_view word, uint32_t rank)
{
    characters_.append(word);
    ends_.push_back(static_cast<uint32_t>(characters_.size()));
    ranks_.push_back(rank);
    letters_.push_back(letter_set(word));
    return static_cast<uint32_t>(ends_.size() - 1);
}
