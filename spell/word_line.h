#pragma once
// Lines of the user word file and of a word list: one word per line, in any letter case. CR, LF
// and NUL all end a line, so CR LF files read like LF files; the blanks around a word (spaces and
// tabs, and the byte order mark an editor puts in front of a file it saves as UTF-8) are no part
// of it; lines left empty are skipped; a last line without a line end counts as it is.

#include "spell/byte_reader.h"

#include <string>
#include <string_view>

// The longest line kept; the rest of a longer line is skipped.
constexpr int max_word_line_length = 79;

// Reads the next non-empty line, blanks taken off and upper-cased (ASCII letters only); returns
// its length, 0 at the end of the file.
int read_word_line(ByteReader& input, std::string& line);

// A line without the blanks around it and a byte order mark in front.
std::string_view trim_word_line(std::string_view line);
