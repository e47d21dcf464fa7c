// Ctrl-D: the next place of the search text after the word under the cursor, by the comparison
// every search uses (case ignored, a soft return taken as a space).
#include "door/editor/editor_actions.h"

#include "door/editor/cursor_motion.h"
#include "door/screen/screen.h"
#include "door/text/text_search.h"

#include <optional>

namespace
{
constexpr uint32_t no_search_text_ms = 5000;
constexpr uint32_t not_found_ms = 2500;

int line_holding(const TextStore& text, int from_line, uint32_t position)
{
    int line = from_line;
    while (line + 1 < text.line_count() && line_start(text, line + 1) <= position)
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
    const std::optional<uint32_t> match = find_text(text, end_of_word(text, here), door.search_text);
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
