#include "door/screen/text_area_update.h"

#include "door/screen/screen.h"
#include "door/screen/text_window.h"

#include <algorithm>

namespace
{
int rows(const DoorContext& door)
{
    return door.settings.screen_rows;
}
int last_text_row(const DoorContext& door)
{
    return ::last_text_row(rows(door));
}

// Columns the editor display fills for a line: its characters and a break mark's byte 250.
int shown_width(const TextStore& text, int line)
{
    const uint32_t start = line_start(text, line);
    const int visible = visible_length(text, line);
    const uint32_t end = start + static_cast<uint32_t>(visible);
    return visible + (end < text.length() && text.buffer()[end] == line_break_mark ? 1 : 0);
}

QuoteShape shape_of(const TextStore& text, int line)
{
    return quote_shape_at(text, line_start(text, line));
}

// The last line the window could show, whether or not the text reaches it.
int window_capacity_bottom(const DoorContext& door)
{
    return window_last_line(door.cursor.top_line, rows(door));
}

struct Repair {
    int first_line = 0;
    int first_column = 1;     // where the first line changed
    bool lines_below = false; // redraw the lines below it too, down to the bottom line
    int old_bottom = 0;       // rows down to the old bottom line may hold lines that went away
    int old_shown_width = -1; // of the first line before the edit; -1 = not known
};

void redraw_rest_of_window(DoorContext& door, const Repair& repair)
{
    const EditCursor& cursor = door.cursor;
    for (int line = repair.first_line + 1; line <= cursor.bottom_line; ++line) {
        kit_put_string(door.kit, "\r\n");
        draw_line(door, line_start(door.text, line));
        kit_clear_to_eol(door.kit);
    }
    for (int line = cursor.bottom_line + 1; line <= repair.old_bottom; ++line) {
        if (text_row(cursor.top_line, line) > last_text_row(door))
            break;
        kit_put_string(door.kit, "\r\n");
        kit_clear_to_eol(door.kit);
    }
}

void repair_text_area(DoorContext& door, Repair repair)
{
    EditCursor& cursor = door.cursor;
    cursor.bottom_line = bottom_line_for(door.text, cursor.top_line, rows(door));
    repair.first_column =
        std::clamp(repair.first_column, 1, visible_length(door.text, repair.first_line) + 1);
    // Held, the lines that the caller shows already on other rows are moved there (the changed
    // line's own row among them: a deleted line's row takes the line below it).
    const bool held = repair.lines_below && door.settings.line_operations;
    if (held)
        kit_hold_output(door.kit);
    const int row = text_row(cursor.top_line, repair.first_line);
    move_terminal_cursor(door, row, repair.first_column);
    kit_set_attribute(door.kit, door.settings.main_text_colour);
    draw_line(door, line_start(door.text, repair.first_line) +
                        static_cast<uint32_t>(repair.first_column - 1));
    if (repair.old_shown_width < 0 ||
        shown_width(door.text, repair.first_line) < repair.old_shown_width)
        kit_clear_to_eol(door.kit);
    if (repair.lines_below)
        redraw_rest_of_window(door, repair);
    if (held)
        kit_release_output(door.kit);
    place_cursor(door);
}

// Sends the bytes typed between two columns of the current line as the editor display shows them.
void echo_typed(DoorContext& door, int from_column, int to_column)
{
    const uint32_t start = line_start(door.text, door.cursor.line);
    std::string shown;
    for (int column = from_column; column < to_column; ++column)
        shown += static_cast<char>(
            shown_byte(door.text.buffer()[start + static_cast<uint32_t>(column - 1)]));
    kit_put_string(door.kit, shown);
    place_cursor(door);
}

bool lines_moved(const DoorContext& door, const EditBefore& before, const EditResult& result)
{
    return result.wrapped || door.text.line_count() != before.line_count ||
           door.cursor.line != before.cursor.line;
}

// A wrap that carried the cursor below the window: an existing line comes to the fifth row, a new
// last line to the sixth.
bool scrolled_below(DoorContext& door, const EditBefore& before)
{
    const EditCursor& cursor = door.cursor;
    if (cursor.line <= window_capacity_bottom(door))
        return false;
    const bool new_last_line =
        cursor.line == door.text.line_count() - 1 && door.text.line_count() > before.line_count;
    show_window_from(door, std::max(0, cursor.line - (new_last_line ? 5 : 4)));
    return true;
}

// The first column of the old current line that the edit changed.
int changed_column(const DoorContext& door, const EditBefore& before, const EditResult& result)
{
    int column =
        std::min<int>(before.cursor.column, visible_length(door.text, before.cursor.line) + 1);
    if (result.first_column > 0)
        column = std::min(column, result.first_column);
    return first_recoloured_column(before.shape, shape_of(door.text, before.cursor.line), column);
}

void show_wrap(DoorContext& door, const EditBefore& before, const EditResult& result)
{
    if (scrolled_below(door, before))
        return;
    repair_text_area(door, {before.cursor.line, changed_column(door, before, result), true,
                            before.cursor.bottom_line, before.shown_width});
}
// Where a Delete or Backspace changed the window: from the cursor on the current line, or from
// the join on the line above after a Backspace at column 1.
Repair deletion_repair(const DoorContext& door, const EditBefore& before, const EditResult& result)
{
    const EditCursor& cursor = door.cursor;
    Repair repair{before.cursor.line, before.cursor.column, lines_moved(door, before, result),
                  before.cursor.bottom_line, before.shown_width};
    QuoteShape shape_before = before.shape;
    if (cursor.line < before.cursor.line) {
        repair.first_line = cursor.line;
        repair.first_column = cursor.column;
        repair.old_shown_width = -1;
        shape_before = before.shape_above;
    } else if (cursor.line == before.cursor.line) {
        repair.first_column = std::min(before.cursor.column, cursor.column);
    }
    repair.first_column =
        std::min(repair.first_column, visible_length(door.text, repair.first_line) + 1);
    if (result.first_column > 0 && repair.first_line == before.cursor.line)
        repair.first_column = std::min(repair.first_column, result.first_column);
    repair.first_column = first_recoloured_column(
        shape_before, shape_of(door.text, repair.first_line), repair.first_column);
    return repair;
}
} // namespace

EditBefore capture_edit_state(const DoorContext& door)
{
    EditBefore before;
    before.cursor = door.cursor;
    before.line_count = door.text.line_count();
    before.length = door.text.length();
    before.shown_width = shown_width(door.text, door.cursor.line);
    before.shape = shape_of(door.text, door.cursor.line);
    if (door.cursor.line > 0)
        before.shape_above = shape_of(door.text, door.cursor.line - 1);
    return before;
}

void show_typing(DoorContext& door, const EditBefore& before, const EditResult& result)
{
    if (!result.applied)
        return;
    if (lines_moved(door, before, result))
        return show_wrap(door, before, result);
    const int line = door.cursor.line;
    const QuoteShape after = shape_of(door.text, line);
    // The typed bytes alone show the change when they ended the line or replaced bytes one for
    // one; an insertion inside the line (overwrite inserts before a break mark too) moves the rest.
    const bool at_end = shown_width(door.text, line) == door.cursor.column - 1;
    const bool replaced = door.text.length() == before.length;
    if (!after.quote && !before.shape.quote && (at_end || replaced))
        return echo_typed(door, before.cursor.column, door.cursor.column);
    repair_text_area(door, {line, changed_column(door, before, result), false,
                            before.cursor.bottom_line, before.shown_width});
}

void show_split(DoorContext& door, const EditBefore& before, const EditResult& result)
{
    if (!result.applied)
        return;
    // Enter on the last row of a full window: the old bottom line comes to the fifth row.
    if (door.cursor.line > window_capacity_bottom(door))
        return show_window_from(door, std::max(0, before.cursor.bottom_line - 4));
    const bool end_of_text = before.cursor.line == before.line_count - 1 &&
                             before.cursor.column == before.shown_width + 1 && !result.wrapped;
    if (end_of_text) {
        door.cursor.bottom_line = bottom_line_for(door.text, door.cursor.top_line, rows(door));
        return place_cursor(door);
    }
    repair_text_area(door, {before.cursor.line, changed_column(door, before, result), true,
                            before.cursor.bottom_line, before.shown_width});
}

void show_deletion(DoorContext& door, const EditBefore& before, const EditResult& result)
{
    EditCursor& cursor = door.cursor;
    const bool text_changed = door.text.length() != before.length ||
                              door.text.line_count() != before.line_count || result.wrapped;
    if (!text_changed) {
        // A Backspace at column 1 that could not join only moves the cursor, as Left does.
        if (cursor.line < cursor.top_line)
            return show_window_from(door, std::max(0, cursor.top_line - (rows(door) - 3) / 2));
        return place_cursor(door);
    }
    if (cursor.line < cursor.top_line)
        return show_window_from(door, std::max(0, cursor.top_line - window_height(door) / 2));
    if (scrolled_below(door, before))
        return;
    repair_text_area(door, deletion_repair(door, before, result));
}

void show_line_change(DoorContext& door, const EditBefore& before, const EditResult& result)
{
    if (!result.applied)
        return;
    if (door.cursor.line < door.cursor.top_line ||
        door.cursor.line > window_capacity_bottom(door)) {
        normalise_window(door);
        return redraw_lines(door, door.cursor.top_line, door.cursor.bottom_line);
    }
    repair_text_area(door, {door.cursor.line, 1, door.text.line_count() != before.line_count,
                            before.cursor.bottom_line, -1});
}
