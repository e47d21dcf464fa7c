#include "door/screen/screen.h"

#include <algorithm>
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

} // namespace

void move_cursor(DoorContext& door, CursorDirection direction, int count)
{
    if (count <= 0)
        return;
    static constexpr char finals[] = {'A', 'B', 'D', 'C'};
    const char final_byte = finals[static_cast<int>(direction)];
    kit_put_emulated(door.kit, "\x1b[" + std::to_string(count) + final_byte, true);
}

// The kit sends the shortest way there from where the caller's cursor is (CR, CR LF, a relative
// move, the cells in between written again, or a placement with its parameters cut short), and
// only once something is drawn or the kit waits.
void move_terminal_cursor(DoorContext& door, int row, int column)
{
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
    // Held, the lines the caller shows already on other rows are moved there, and only what then
    // differs is sent.
    const bool held = door.settings.line_operations;
    if (held)
        kit_hold_output(door.kit);
    kit_set_cursor(door.kit, first_row, 1);
    kit_set_attribute(door.kit, door.settings.main_text_colour);
    int row = first_row;
    for (int line = first; line <= last; ++line, ++row) {
        draw_line(door, line_start(door.text, line));
        kit_clear_to_eol(door.kit);
        kit_put_string(door.kit, "\r\n");
    }
    blank_rows_from(door, row);
    if (held)
        kit_release_output(door.kit);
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
