/*
 * Scores the words of one bucket against a misspelled word and keeps good ones in a fixed list.
 * Both suggest_words overloads reset the scores, stop early for short or correct words, and then
 * offer each candidate in turn; they differ in how the bucket is read.
 */
#include "spell/suggestions.h"

#include "spell/dictionary_cache.h"
#include "spell/dictionary_file.h"
#include "spell/word.h"
#include "spell/word_check.h"
#include "spell/word_record.h"

void PickList::clear()
{
    for (PickSlot& entry : slot)
        entry = {};
}

int PickList::count() const
{
    int used = 0;
    while (used < slots && !slot[static_cast<std::size_t>(used)].word.empty())
        ++used;
    return used;
}

int word_score(std::string_view dictionary_word, std::string_view misspelled)
{
    const std::string_view& d = dictionary_word;
    const std::string_view& w = misspelled;
    if (d.size() < 2 || w.size() < 2 || d.substr(d.size() - 2) != w.substr(w.size() - 2))
        return 0;
    int score = 0;
    // Repeated letters count once per pair: RECEIVE against RECIEVE gives 13 pairs, 9 of them from
    // E, and 5 equal positions add up to 18.
    for (char c : d)
        for (char m : w)
            score += c == m ? 1 : 0;
    const std::size_t shorter = d.size() < w.size() ? d.size() : w.size();
    for (std::size_t k = 0; k < shorter; ++k)
        score += d[k] == w[k] ? 1 : 0;
    return score;
}

void offer_to_pick_list(PickList& list, std::string_view word, int score)
{
    for (PickSlot& entry : list.slot) {
        // With scores 5, 9, 3 an offer of 7 replaces the 5, although the 3 is lower, so the result
        // depends on the order of offers.
        if (entry.score < score) {
            entry.word.assign(word);
            entry.score = static_cast<int16_t>(score);
            return;
        }
    }
}

void suggest_words(const SpellEngine& engine, std::string word, PickList& list)
{
    for (PickSlot& entry : list.slot)
        entry.score = 0;
    // Normalising comes first, as it changes word in place and the check, bucket and scores use
    // that form.
    if (normalise_word(word) < 3 || check_word(engine, word).correct)
        return;
    DictionaryFile dictionary(engine, MissingDictionary::create_empty);
    const int64_t count = dictionary.seek_bucket(bucket_of(word));
    WordReader reader(dictionary.codes());
    // The count is tested before next(), so no record past the bucket is read.
    for (int64_t i = 0; i < count && reader.next(); ++i)
        offer_to_pick_list(list, reader.word(), word_score(reader.word(), word));
}

void suggest_words(const SpellEngine& engine, DictionaryCache& dictionary, std::string word, PickList& list)
{
    for (PickSlot& entry : list.slot)
        entry.score = 0;
    if (normalise_word(word) < 3 || check_word(engine, dictionary, word).correct)
        return;
    dictionary.for_each_in_bucket(word, [&list, &word](std::string_view candidate) {
        offer_to_pick_list(list, candidate, word_score(candidate, word));
    });
}
