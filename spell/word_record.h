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
// Turns a word into its record against the previous word written, which it then replaces. A
// record holds at most 30 characters: "#", the count and at most 28 more, or a whole word.
std::string compress_word(std::string_view word, std::string& previous);
// Reads the records of a stream one after the other and expands each into the whole word against
// the word before it: "#", "A" + n and the rest stand for the first n characters of the previous
// word followed by the rest. A damaged count is held within the previous word, and a word never
// grows beyond 30 characters (a longer damaged record is read to its end code and cut).
class WordReader {
public:
    explicit WordReader(CodeReader& codes) : codes_(codes) {}

    // Reads the next record. False at the end of the file, also for a last record that the end
    // of the file cut short (it cannot be told from the zero bits after the last code).
    bool next();
    std::string_view word() const { return {word_, length_}; }
    // The first record of a bucket is whole: a reader that seeks to one forgets the word before.
    void forget_previous() { length_ = 0; }

private:
    bool append_rest();

    CodeReader& codes_;
    char word_[max_word_length] = {};
    std::size_t length_ = 0;
};

// Appends a record and its end code; an empty record writes nothing. Returns the codes written.
int write_word(CodeWriter& codes, std::string_view record);
