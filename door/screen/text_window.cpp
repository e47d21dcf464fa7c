/*
 * Keeps the cursor's line and column and the window's top and bottom lines consistent with the
 * text and the screen height. normalise_window repairs the stored values without drawing;
 * show_window_from sets a chosen top line, goes through the same repair and then redraws.
 */
#include "door/screen/text_window.h"

#include "door/screen/screen.h"

#include <algorithm>

namespace
{
int rows(const DoorContext& door)
{
    return door.settings.screen_rows;
}
} // namespace

int window_height(const DoorContext& door)
{
    return window_lines(rows(door));
}

void clamp_column(DoorContext& door)
{
    const int end = visible_length(door.text, door.cursor.line) + 1;
    if (door.cursor.column > end)
        door.cursor.column = static_cast<int16_t>(end);
    if (door.cursor.column < 1)
        door.cursor.column = 1;
}

bool normalise_window(DoorContext& door)
{
    EditCursor& cursor = door.cursor;
    const EditCursor before = cursor;
    const int last_line = std::max(0, door.text.line_count() - 1);
    cursor.line = static_cast<int16_t>(std::clamp<int>(cursor.line, 0, last_line));
    clamp_column(door);
    cursor.top_line = static_cast<int16_t>(std::clamp<int>(cursor.top_line, 0, cursor.line));
    if (cursor.line > window_last_line(cursor.top_line, rows(door)))
        cursor.top_line =
            static_cast<int16_t>(std::max(0, cursor.line - (window_height(door) - 1)));
    cursor.bottom_line = bottom_line_for(door.text, cursor.top_line, rows(door));
    return before.line != cursor.line || before.column != cursor.column ||
           before.top_line != cursor.top_line || before.bottom_line != cursor.bottom_line;
}

void show_window_from(DoorContext& door, int top_line)
{
    door.cursor.top_line = static_cast<int16_t>(top_line);
    door.cursor.bottom_line = bottom_line_for(door.text, top_line, rows(door));
    clamp_column(door);
    normalise_window(door); // short screens, where the scroll rules cannot reach the cursor
    redraw_lines(door, door.cursor.top_line, door.cursor.bottom_line);
}
