#pragma once
// Corrections for a misspelled word: the words of its bucket that end in the same two letters,
// ranked by how many characters they share with it.

#include "spell/spell_engine.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct PickSlot {
    std::string word; // normal form; empty = free
    int16_t score = 0;
};

// Ten slots, slot 1 first (index 0). Used slots are always 1 to k without gaps.
struct PickList {
    static constexpr int slots = 10;
    std::array<PickSlot, slots> slot;

    void clear();
    int count() const; // k: the used slots up to the first free one
};

// 0 when the last two characters of d and w differ; otherwise the number of pairs (i, j) with
// d[i] == w[j], plus the number of positions k below the shorter length with d[k] == w[k].
int word_score(std::string_view dictionary_word, std::string_view misspelled);

// Offers a word: it replaces the lowest-numbered slot whose score is lower than its own (the word
// that stood there is dropped, nothing moves). A score of 0 never enters; ties keep the earlier.
void offer_to_pick_list(PickList& list, std::string_view word, int score);

// Fills the pick list for a misspelled word (normalised here); nothing for a word that is correct
// or shorter than three letters, or when the dictionary is not available. Scores are reset, the
// words are the caller's to empty before the call.
void suggest_words(const SpellEngine& engine, std::string word, PickList& list);

class DictionaryCache;
// The same suggestions, in the same slots, with the main dictionary read through the cache of a
// spell check.
void suggest_words(const SpellEngine& engine, DictionaryCache& dictionary, std::string word, PickList& list);
