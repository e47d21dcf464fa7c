#pragma once
// Whether a word is spelled correctly: first in its bucket of the main dictionary, then in the
// user word file. Words of fewer than three characters in normal form are always correct.

#include "spell/dictionary_cache.h"
#include "spell/dictionary_file.h"
#include "spell/spell_engine.h"

#include <string>

struct WordCheck {
    bool correct = false;
    // False when the main dictionary could neither be opened nor created, or is damaged: the word
    // was then checked against the user word file alone.
    bool dictionary_available = true;
};

// Normalises word in place and checks it.
WordCheck check_word(const SpellEngine& engine, std::string& word);
// The same check with the main dictionary and the user word file read through the cache of a
// spell check: the same verdict for every word.
WordCheck check_word(const SpellEngine& engine, DictionaryCache& dictionary, std::string& word);

struct BucketSearch {
    bool found = false;
    int records_read = 0;
};

// Looks a normal-form word up in its bucket, reading records only as far as the first one that
// sorts after it (and never past the bucket's count or the end of the file).
BucketSearch search_bucket(DictionaryFile& dictionary, const std::string& word);

// Whether the user word file holds the normal-form word; a file that cannot be opened, or no
// file at all (an empty path), holds nothing. The file may have been edited by hand out of
// order, so it is read to its end unless the word is found.
bool user_word_file_holds(const SpellEngine& engine, const std::string& word);
// The same for the lines of a user word file read from input.
bool user_words_hold(ByteReader& input, const std::string& word);
