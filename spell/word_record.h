#pragma once
// Word records of the code stream. A record is the codes of its characters followed by the end
// code. It holds either the word itself or, in shared-prefix form, "#", the count character
// "A" + n and the word from position n on, where n is the number of leading characters the word
// shares with the word stored before it in the same bucket. The first record of a bucket is
// always whole.
//
// The count character of n = 27, 28 or 29 would encode as the end code, "#" or the apostrophe and
// could not be read back, so a writer never stores more than 26 as the count: a word that shares
// 27 to 29 characters with its predecessor is stored with n = 26.

#include "spell/code_stream.h"
#include "spell/word.h"

#include <string>
#include <string_view>

constexpr int largest_prefix_count = 26;
// "#", the count character and at most 28 more characters, or a whole word of 30.
constexpr int max_record_length = max_word_length;

// Turns a word into its record against the previous word written, which it then replaces.
std::string compress_word(std::string_view word, std::string& previous);
// Turns a record just read into the whole word against the previous word read, which it then
// replaces. A damaged count is held within the previous word; the word is cut to 30 characters.
std::string expand_word(std::string_view record, std::string& previous);

enum class RecordRead {
    whole,       // the record ended with the end code
    end_of_file, // the file ended first; the record is unusable
};

// Reads one record (at most 30 characters are kept; a longer damaged one is read to its end).
RecordRead read_word(CodeReader& codes, std::string& record);
// Appends a record and its end code; an empty record writes nothing. Returns the codes written.
int write_word(CodeWriter& codes, std::string_view record);
