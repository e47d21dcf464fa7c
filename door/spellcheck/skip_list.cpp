/*
 * Remembers words to be passed over and tells whether a word is among them. Both functions work on
 * a list the caller owns; a full list refuses new words, and duplicates are not looked for.
 */
#include "door/spellcheck/skip_list.h"

#include "spell/word.h"

#include <algorithm>

namespace {
bool same_ignoring_case(std::string_view a, std::string_view b)
{
    // The sizes must be compared first: std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ascii_upper(x) == ascii_upper(y); });
}
} // namespace

bool skip_list_holds(const std::vector<std::string>& list, std::string_view word)
{
    return std::any_of(list.begin(), list.end(), [word](const std::string& entry) { return same_ignoring_case(entry, word); });
}

bool add_to_skip_list(std::vector<std::string>& list, std::string_view word)
{
    if (list.size() >= skip_list_capacity)
        return false;
    list.emplace_back(word.substr(0, max_word_length));
    return true;
}
