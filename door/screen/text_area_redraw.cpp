#include "door/screen/screen.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
int last_text_row(const DoorContext& door)
{
    return ::last_text_row(door.settings.screen_rows);
}

int row_of_line(const DoorContext& door, int line)
{
    return text_row(door.cursor.top_line, line);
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
    const ScreenCells& screen = kit_screen(door.kit);
    if (door.settings.screen_rows > screen.rows)
        return false;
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
    const EditCursor& cursor = door.cursor;
    kit_set_attribute(door.kit, door.settings.main_text_colour);
    move_terminal_cursor(door, row_of_line(door, cursor.line), cursor.column);
}

void redraw_lines(DoorContext& door, int first, int last)
{
    first = std::max(first, static_cast<int>(door.cursor.top_line));
    last = std::min<int>(last,
                         bottom_line_for(door.text, door.cursor.top_line, door.settings.screen_rows));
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
