/*
 * Settles at construction which suggestion method serves every later word.
 */
#include "spell/suggester.h"

Suggester::Suggester(const SpellEngine& engine, DictionaryCache& dictionary, SuggestionMode mode)
    : engine_(engine), dictionary_(dictionary)
{
    // The mode is not stored: whether likely_ holds a value tells suggest() which way to go.
    if (mode == SuggestionMode::likely_words)
        likely_.emplace(engine, dictionary);
}

void Suggester::suggest(const std::string& word, PickList& list)
{
    if (likely_)
        likely_->suggest(word, list);
    else
        suggest_words(engine_, dictionary_, word, list);
}
