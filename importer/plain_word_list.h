#pragma once
// Brings a word list from elsewhere (such as Debian's /usr/share/dict/american-english) into a
// form lexload imports whole: only the lines made of nothing but ASCII letters and apostrophes are
// kept, so that no fragment of a word ("CAF" from a word with an accented letter) reaches the
// dictionary. The order is left to lexload --sort.

#include <string>
#include <string_view>

bool is_plain_word_line(std::string_view line);

// The plain lines of a text (lines ended by LF, CR LF or CR), each ended by LF.
std::string plain_word_lines(std::string_view text);
