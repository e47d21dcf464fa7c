#pragma once
// The case of a spelling correction: the correction takes the case pattern of the word it
// replaces, position by position, so that "recieve" becomes "receive", "Recieve" becomes
// "Receive" and "TEH" corrected to "them" becomes "THEM".

#include <string>
#include <string_view>

// For each position i of the correction:
//  - within the word, where the word has a lower-case letter: lower case;
//  - within the word, where the word has an apostrophe, i >= 2 and the character already placed
//    at i - 2 is a lower-case letter: lower case;
//  - elsewhere within the word: upper case;
//  - beyond the word: lower case, unless the character placed at the word's last position is an
//    upper-case letter.
std::string apply_correction_case(std::string_view misspelled, std::string_view correction);
