/*
 * Builds the correction left to right, taking each character's case from the same position of the
 * misspelled word or, past its end, from what was placed at its last position.
 */
#include "spell/correction_case.h"

#include "spell/word.h"

namespace {
bool is_lower(char c)
{
    return c >= 'a' && c <= 'z';
}

bool is_upper(char c)
{
    return c >= 'A' && c <= 'Z';
}

char cased_within(std::string_view word, const std::string& placed, std::size_t i, char c)
{
    if (is_lower(word[i]))
        return ascii_lower(c);
    // The apostrophe at index 3 of "don't" looks at placed[1]; i >= 2 keeps that index in range.
    if (word[i] == '\'' && i >= 2 && is_lower(placed[i - 2]))
        return ascii_lower(c);
    return ascii_upper(c);
}
} // namespace

std::string apply_correction_case(std::string_view misspelled, std::string_view correction)
{
    std::string placed;
    placed.reserve(correction.size());
    for (std::size_t i = 0; i < correction.size(); ++i) {
        const char c = correction[i];
        if (i < misspelled.size()) {
            placed.push_back(cased_within(misspelled, placed, i, c));
            continue;
        }
        // By now placed covers the whole misspelled word, so the index is valid unless that word
        // is empty.
        const bool upper_tail = !misspelled.empty() && is_upper(placed[misspelled.size() - 1]);
        placed.push_back(upper_tail ? ascii_upper(c) : ascii_lower(c));
    }
    return placed;
}
