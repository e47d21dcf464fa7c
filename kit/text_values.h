#pragma once
// Tolerant reading of the values BBSes write into drop files and onto command lines.

#include <string>
#include <string_view>

// Skips leading spaces and tabs, takes an optional sign and the digits, ignores what follows
// ("2225.78", "   7560.00", "38400 BAUD"). False when there are no digits. Values beyond the
// range of a long are held at its limit.
bool leading_number(std::string_view text, long& value);
// The number, or fallback when the text has no digits.
long number_or(std::string_view text, long fallback);
// The text without trailing spaces and tabs (writers pad).
std::string_view trim_end(std::string_view text);
std::string_view trim(std::string_view text);
bool equals_ignoring_case(std::string_view a, std::string_view b);
