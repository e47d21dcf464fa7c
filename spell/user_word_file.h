#pragma once
// The caller's user word file: normal-form words, one per line, in word order, each line ended by
// a single LF. A file written by hand (any case, CR LF, any order) reads the same; the first
// addition stores it upper-cased with LF line ends, in word order.

#include "spell/byte_reader.h"
#include "spell/spell_engine.h"

#include <string>
#include <vector>

enum class AddResult {
    added,
    known,  // correct already (or shorter than three letters): nothing added
    failed, // the file could not be read, locked or replaced; it is as it was
};

struct UserWordAdd {
    AddResult result = AddResult::failed;
    std::string error; // the reason of a failure
};

// Normalises word in place and adds it to the user word file, unless it is correct already. The
// new file is written beside the old one and renamed over it, keeping its permissions, under an
// exclusive lock held across the read, the copy and the rename: two nodes adding words to the
// same file at the same moment both keep their word.
UserWordAdd add_user_word(const SpellEngine& engine, std::string& word);

struct UserWordCopy {
    std::string content;
    bool already_present = false; // a line equals the word: nothing to add
};

// The user word file read from input with word put before the first line that sorts after it
// (or at the end): lines upper-cased, empty lines dropped, every line ended by LF. Lines out of
// order (a file edited by hand) are first sorted, and lines that then repeat kept once.
UserWordCopy copy_with_word(ByteReader& input, const std::string& word);

// The lines of a user word file in word order: as read when they are in order, else sorted with
// their repeats dropped.
std::vector<std::string> read_user_words(ByteReader& input);
