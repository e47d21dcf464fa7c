// Ctrl-D: the next place of the search text after the word under the cursor, ignoring case; a
// soft return in the text matches a space, so a phrase is found across a wrapped line.
#include "door/editor/editor_actions.h"

#include "door/editor/cursor_motion.h"
#include "door/editor/screen.h"

#include <optional>

namespace
{
constexpr uint32_t no_search_text_ms = 5000;
constexpr uint32_t not_found_ms = 2500;

uint8_t folded(uint8_t byte)
{
    if (byte == '\n')
        return ' ';
    return byte >= 'a' && byte <= 'z' ? static_cast<uint8_t>(byte - 'a' + 'A') : byte;
}

bool matches_at(const TextStore& text, uint32_t position, std::string_view wanted)
{
    if (position + wanted.size() > text.length)
        return false;
    for (size_t i = 0; i < wanted.size(); ++i)
        if (folded(text.buffer[position + i]) != folded(static_cast<uint8_t>(wanted[i])))
            return false;
    return true;
}

uint32_t end_of_word(const TextStore& text, uint32_t position)
{
    while (position < text.length && text.buffer[position] != ' ' &&
           text.buffer[position] != '\r' && text.buffer[position] != '\n')
        ++position;
    return position;
}

std::optional<uint32_t> search_from(const TextStore& text, uint32_t position,
                                    std::string_view wanted)
{
    for (; position < text.length; ++position)
        if (matches_at(text, position, wanted))
            return position;
    return std::nullopt;
}

int line_holding(const TextStore& text, int from_line, uint32_t position)
{
    int line = from_line;
    while (line + 1 < text.line_count && line_start(text, line + 1) <= position)
        ++line;
    return line;
}
} // namespace

void find_next(DoorContext& door)
{
    if (door.search_text.empty()) {
        show_prompt_message(door, " You must define the search text before using this function.",
                            no_search_text_ms);
        return place_cursor(door);
    }
    const TextStore& text = door.text;
    EditCursor& cursor = door.cursor;
    const uint32_t here = line_start(text, cursor.line) + static_cast<uint32_t>(cursor.column - 1);
    const std::optional<uint32_t> match =
        search_from(text, end_of_word(text, here), door.search_text);
    if (!match) {
        show_prompt_message(door, " Text not found.", not_found_ms);
        return place_cursor(door);
    }
    cursor.line = static_cast<int16_t>(line_holding(text, cursor.line, *match));
    cursor.column = static_cast<int16_t>(*match - line_start(text, cursor.line) + 1);
    clamp_column(door); // a match that starts on a line's terminator
    if (cursor.line <= cursor.bottom_line)
        return place_cursor(door);
    show_window_from(door, cursor.line);
}
