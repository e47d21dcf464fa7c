/*
 * Finds a phrase in the stored text, ignoring the case of ASCII letters and where lines were
 * wrapped. find_text tries text_matches_at at each position from the given one on, without
 * starting again at the top, and end_of_word gives the position where a word stops.
 */
#include "door/text/text_search.h"

#include <algorithm>

namespace {

// Taking a soft return as a blank lets "two three" match even when the wrap fell between the
// words.
uint8_t folded(uint8_t byte)
{
    if (byte == soft_return)
        return ' ';
    return byte >= 'a' && byte <= 'z' ? static_cast<uint8_t>(byte - 'a' + 'A') : byte;
}

} // namespace

bool text_matches_at(const TextStore& text, uint32_t position, std::string_view wanted)
{
    // The position is tested before the subtraction, which is unsigned and would wrap to a huge
    // number past the end.
    if (wanted.empty() || position > text.length() || wanted.size() > text.length() - position)
        return false;
    for (size_t i = 0; i < wanted.size(); ++i) {
        const auto want = static_cast<uint8_t>(wanted[i]);
        // A CR or LF typed into the searched text would otherwise match a soft return.
        if (want == carriage_return || want == soft_return)
            return false;
        if (folded(text.buffer()[position + i]) != folded(want))
            return false;
    }
    return true;
}

std::optional<uint32_t> find_text(const TextStore& text, uint32_t from, std::string_view wanted)
{
    if (wanted.empty() || wanted.size() > text.length())
        return std::nullopt;
    for (uint32_t position = from; position + wanted.size() <= text.length(); ++position)
        if (text_matches_at(text, position, wanted))
            return position;
    return std::nullopt;
}

uint32_t end_of_word(const TextStore& text, uint32_t position)
{
    while (position < text.length()) {
        const uint8_t byte = text.buffer()[position];
        if (byte == ' ' || byte == carriage_return || byte == soft_return)
            break;
        ++position;
    }
    // A position already past the end skips the loop and is brought back to the length here.
    return std::min(position, text.length());
}
