#pragma once
// Rebuilding the main dictionary: the words of a word list and of the old dictionary merged into
// one stream in word order without duplicates, packed anew with fresh header tables.
//
// Words of fewer than three characters, duplicates, and list words that do not sort after the
// last word written are dropped. The new dictionary is written beside the old one and renamed
// over it, keeping its permissions: a door checking a word meanwhile always finds a whole
// dictionary, and a failure leaves the old dictionary and the word list as they were. A damaged
// old dictionary is refused before anything is merged (see dictionary_check.h). The word list is
// consumed: it is deleted after a merge that left none of its words out. A list word dropped as
// out of order is left out only when the new dictionary lacks it; while any is, the list is kept
// so that its words can be imported again with the list sorted.

#include "spell/spell_engine.h"

#include <cstdint>
#include <string>
#include <vector>

// A stream of words in the order they are to be merged.
class WordSource {
public:
    virtual ~WordSource() = default;
    // The next word, or false at the end.
    virtual bool next(std::string& word) = 0;
};

struct MergedDictionary {
    std::string bytes; // header and code stream, ready to be written
    int64_t words_written = 0;
    int64_t out_of_order = 0; // list words dropped because they sorted before the last word written
    std::vector<std::string> out_of_order_words; // those words
    bool too_large = false;   // more codes than the header's tables can count
};

// How many of the words a dictionary's bytes (header and code stream) lack.
int64_t words_missing_from(const std::string& dictionary_bytes, std::vector<std::string> words);

// Merges two sources. On equal words the dictionary's goes first and the list's is a duplicate.
MergedDictionary merge_words(WordSource& list, WordSource& dictionary);

enum class ListOrder {
    as_given,   // the list must already be in word order
    sort_first, // the list is brought into word order before the merge
};

struct MergeResult {
    bool ok = false;
    std::string error; // "<file>: <reason>" when not ok
    int64_t words_written = 0;
    int64_t out_of_order = 0;
    int64_t left_out = 0;         // out-of-order words the new dictionary lacks: the list is kept
    std::string list_not_removed; // the reason, when the list could not be deleted after success
};

// Merges the word list at user_word_path into the dictionary at main_dictionary_path, which must
// exist (it is never created here).
MergeResult merge_word_list(const SpellEngine& engine, ListOrder order);
