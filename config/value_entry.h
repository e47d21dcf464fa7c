#pragma once
// How the text typed into the main menu's entries becomes a setting.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A signed decimal number as the entry reads it: leading blanks and one sign are allowed, reading
// stops at the first character that is not a digit, a text without digits is 0. Values beyond
// the range of long are held at its ends.
long parse_number(std::string_view text);

// The number a setting accepts, or none when the entry is refused.
std::optional<uint16_t> accept_security(std::string_view text); // 1 to 65535
std::optional<int16_t> accept_lines(std::string_view text);     // 1 to 500
std::optional<uint16_t> accept_minutes(std::string_view text);  // 0 to 9999

// The directory of external files as it is stored: trailing blanks, control characters and
// characters from 128 up are removed, and a text that is not empty ends in "/" (one is
// appended; a 40-character text has its last character replaced by it). The case is kept.
std::string normalise_directory(std::string text);
