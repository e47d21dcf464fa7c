#pragma once
// The suggestions a spell check offers for a misspelled word, in the mode the door is set to.

#include "spell/dictionary_cache.h"
#include "spell/likely_words.h"
#include "spell/spell_engine.h"
#include "spell/suggestions.h"

#include <optional>
#include <string>

enum class SuggestionMode {
    same_ending,  // the words of its bucket that end in its last two letters (suggest_words)
    likely_words, // the words the caller most likely meant (LikelyWords)
};

// Serves one spell check: the engine and the check's cache must outlive it.
class Suggester {
public:
    Suggester(const SpellEngine& engine, DictionaryCache& dictionary, SuggestionMode mode);

    // Fills the pick list for a misspelled word; the caller empties the slots before the call.
    void suggest(const std::string& word, PickList& list);

private:
    const SpellEngine& engine_;
    DictionaryCache& dictionary_;
    std::optional<LikelyWords> likely_; // in the likely_words mode
};
