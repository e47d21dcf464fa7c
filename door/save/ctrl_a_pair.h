#pragma once
// Where the text store's Ctrl-A codes stand when the text is read as bytes: byte 1 and the code
// character after it. A line end (CR, LF, a line break mark) or the end of the text is never a
// code character, so a Ctrl-A typed at the end of a line cannot swallow the line's end.

#include <cstddef>
#include <cstdint>
#include <string_view>

inline bool ctrl_a_pair_at(std::string_view text, size_t position)
{
    if (position + 1 >= text.size() || static_cast<uint8_t>(text[position]) != 1)
        return false;
    const auto code = static_cast<uint8_t>(text[position + 1]);
    return code != '\r' && code != '\n' && code != 255;
}
