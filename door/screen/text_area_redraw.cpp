#include "door/screen/screen.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
int last_text_row(const DoorContext& door)
{
    return door.settings.screen_rows - 2;
}

int row_of_line(const DoorContext& door, int line)
{
    return line - door.cursor.top_line + first_text_row;
}

// The last line the window can show from its top line.
int last_line_in_window(const DoorContext& door)
{
    return std::min(door.cursor.top_line + door.settings.screen_rows - 5, door.text.line_count - 1);
}

void blank_rows_from(DoorContext& door, int row)
{
    for (; row <= last_text_row(door); ++row) {
        kit_clear_to_eol(door.kit);
        if (row < last_text_row(door)) // the key-help line below must not move
            kit_put_string(door.kit, "\r\n");
    }
}

// Where the kit's screen model says the cursor is; false when the model cannot say (a page
// longer than the model, or the cursor waiting to wrap past column 80).
bool terminal_cursor(const DoorContext& door, int& row, int& column)
{
    if (door.settings.screen_rows > ScreenCells::rows)
        return false;
    const ScreenCells& screen = kit_screen(door.kit);
    row = screen.cursor_row;
    column = screen.cursor_column;
    return column >= 1 && column <= ScreenCells::columns;
}
} // namespace

void move_cursor(DoorContext& door, CursorDirection direction, int count)
{
    if (count <= 0)
        return;
    static constexpr char finals[] = {'A', 'B', 'D', 'C'};
    const char final_byte = finals[static_cast<int>(direction)];
    kit_put_emulated(door.kit, "\x1b[" + std::to_string(count) + final_byte, true);
}

void move_terminal_cursor(DoorContext& door, int row, int column)
{
    int now_row = 0;
    int now_column = 0;
    if (!terminal_cursor(door, now_row, now_column)) {
        kit_set_cursor(door.kit, row, column);
        return;
    }
    if (now_row == row && now_column == column)
        return;
    if (now_row == row)
        move_cursor(door, now_column > column ? CursorDirection::left : CursorDirection::right,
                    std::abs(now_column - column));
    else if (now_column == column)
        move_cursor(door, now_row > row ? CursorDirection::up : CursorDirection::down,
                    std::abs(now_row - row));
    else if (column == 1 && row == now_row + 1 && row <= last_text_row(door))
        kit_put_string(door.kit, "\r\n"); // never scrolls: the key-help line is below the text area
    else
        kit_set_cursor(door.kit, row, column);
}

void place_cursor(DoorContext& door)
{
    EditCursor& cursor = door.cursor;
    cursor.screen_row = static_cast<int16_t>(row_of_line(door, cursor.line));
    kit_set_attribute(door.kit, door.settings.main_text_colour);
    move_terminal_cursor(door, cursor.screen_row, cursor.column);
}

void redraw_lines(DoorContext& door, int first, int last)
{
    first = std::max(first, static_cast<int>(door.cursor.top_line));
    last = std::min(last, last_line_in_window(door));
    const int first_row = std::min(row_of_line(door, first), last_text_row(door));
    kit_set_cursor(door.kit, first_row, 1);
    kit_set_attribute(door.kit, door.settings.main_text_colour);
    int row = first_row;
    for (int line = first; line <= last; ++line, ++row) {
        draw_line(door, line_start(door.text, line));
        kit_clear_to_eol(door.kit);
        kit_put_string(door.kit, "\r\n");
    }
    blank_rows_from(door, row);
    place_cursor(door);
}

void redraw_screen(DoorContext& door)
{
    kit_put_emulated(door.kit, "\x1b[0;1m", true);
    kit_clear_screen(door.kit);
    draw_title_line(door);
    draw_prompt_header(door);
    draw_bottom_lines(door);
    redraw_lines(door, door.cursor.top_line, door.cursor.bottom_line);
}

void screen_rebuild(DoorContext& door)
{
    kit_clear_screen(door.kit);
    draw_title_line(door);
    clear_prompt_line(door);
    draw_bottom_lines(door);
    redraw_lines(door, door.cursor.top_line, door.cursor.bottom_line);
}
