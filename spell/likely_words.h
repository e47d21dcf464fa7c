#pragma once
// Suggestions that look for the word the caller meant rather than for words that look alike: the
// words of the main dictionary and of the caller's personal word file that a few likely slips
// turn into the word typed (edit_cost), ranked by that cost and by how common the word is
// (WordFrequency): among words as near as each other the commoner comes first, and words the
// frequency list lacks come after those it holds. Without the list, the cost alone ranks them.
//
// The dictionary's words are found through their sound keys (SoundKeyIndex), so a word is found
// whatever its first letters; the personal words are all weighed.
//
// One object serves one spell check: on its first suggestion it reads every word of the main
// dictionary through the check's cache, and the frequency list, and keeps them until the check
// ends (giving the engine's sleeper a call with 0, the door's kit a turn, after each first letter). The personal word file is read at every suggestion, so that a word added during the
// check is offered at once.

#include "spell/dictionary_cache.h"
#include "spell/dictionary_words.h"
#include "spell/sound_key_index.h"
#include "spell/spell_engine.h"
#include "spell/suggestions.h"
#include "spell/word_frequency.h"

#include <cstdint>
#include <string>
#include <vector>

class LikelyWords {
public:
    // The engine's paths (word_frequency_path among them) are read at the first suggestion.
    LikelyWords(const SpellEngine& engine, DictionaryCache& dictionary)
        : engine_(engine), dictionary_(dictionary)
    {
    }

    // Fills the pick list from slot 1, the likeliest word first; nothing for a word that is
    // correct or shorter than three letters. The caller empties the slots before the call.
    void suggest(std::string word, PickList& list);

    // How far down the ranking a word of this cost and frequency rank comes: the cost, plus a
    // step for each doubling of the rank; the unranked a step after the rarest words of the list.
    int standing(int cost, uint32_t rank) const;

private:
    void prepare();
    // The frequency rank of a word. The list counts the parts of a contraction as words of their
    // own (spoken English written down: "don" and "t"), so a word with an apostrophe that the
    // list lacks ranks as the part before the apostrophe.
    uint32_t rank_of(std::string_view word) const;

    const SpellEngine& engine_;
    DictionaryCache& dictionary_;
    bool prepared_ = false;
    WordFrequency frequency_;
    DictionaryWords words_;
    SoundKeyIndex index_;
    // The number of the suggestion that last weighed each word, so that it is weighed once.
    std::vector<uint32_t> weighed_;
    uint32_t suggestions_ = 0;
};
