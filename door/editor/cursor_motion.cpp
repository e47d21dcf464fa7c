// Scroll rules: moving above the window scrolls it back by about half a window; moving below it
// puts the old bottom line five rows from the top; a page moves the window by its whole height and
// the cursor with it, so the cursor keeps its screen row.
#include "door/editor/cursor_motion.h"

#include "door/screen/screen.h"

#include <algorithm>

namespace
{
int rows(const DoorContext& door)
{
    return door.settings.screen_rows;
}

int visible(const DoorContext& door)
{
    return visible_length(door.text, door.cursor.line);
}

int last_line(const DoorContext& door)
{
    return door.text.line_count() - 1;
}

// After the current line went above the window.
void scroll_up_to_cursor(DoorContext& door)
{
    show_window_from(door, std::max(0, door.cursor.top_line - (rows(door) - 3) / 2));
}

// After the current line went below the window.
void scroll_down_to_cursor(DoorContext& door, int old_bottom)
{
    show_window_from(door, std::max(0, old_bottom - 5));
}
} // namespace

void cursor_up(DoorContext& door)
{
    EditCursor& cursor = door.cursor;
    if (cursor.line == 0)
        return;
    --cursor.line;
    if (cursor.line < cursor.top_line)
        return scroll_up_to_cursor(door);
    clamp_column(door);
    place_cursor(door);
}

void cursor_down(DoorContext& door)
{
    EditCursor& cursor = door.cursor;
    if (cursor.line >= last_line(door))
        return;
    ++cursor.line;
    if (cursor.line > cursor.bottom_line)
        return scroll_down_to_cursor(door, cursor.bottom_line);
    clamp_column(door);
    place_cursor(door);
}

void cursor_left(DoorContext& door)
{
    EditCursor& cursor = door.cursor;
    if (cursor.column > 1) {
        --cursor.column;
        return place_cursor(door);
    }
    if (cursor.line == 0)
        return;
    --cursor.line;
    // The line has already been stepped back, so this is the end of the line above, one past its
    // last character.
    cursor.column = static_cast<int16_t>(visible(door) + 1);
    if (cursor.line < cursor.top_line)
        return scroll_up_to_cursor(door);
    place_cursor(door);
}

void cursor_right(DoorContext& door)
{
    EditCursor& cursor = door.cursor;
    // Columns count from 1 and the cursor may stand one past the text: on a line of 10 characters,
    // column 10 still moves to 11, and only the next press goes to the line below.
    if (cursor.column <= visible(door)) {
        ++cursor.column;
        return place_cursor(door);
    }
    if (cursor.line >= last_line(door))
        return;
    ++cursor.line;
    cursor.column = 1;
    if (cursor.line > cursor.bottom_line)
        return scroll_down_to_cursor(door, cursor.bottom_line);
    place_cursor(door);
}

void cursor_home(DoorContext& door)
{
    if (door.cursor.column == 1)
        return;
    door.cursor.column = 1;
    // The column is already overwritten, so a fixed 80 is sent in place of the distance travelled.
    move_cursor(door, CursorDirection::left, 80);
}

void cursor_end(DoorContext& door)
{
    const int end = visible(door) + 1;
    const int distance = end - door.cursor.column;
    door.cursor.column = static_cast<int16_t>(end);
    // On a line of 10 characters, column 4 gives a move of 7 to the right. A column beyond the end
    // gives a negative distance and is placed outright; at the end already, nothing is sent.
    if (distance > 0)
        move_cursor(door, CursorDirection::right, distance);
    else if (distance < 0)
        place_cursor(door);
}

void page_up(DoorContext& door)
{
    EditCursor& cursor = door.cursor;
    if (cursor.line == 0)
        return;
    // The window cannot go back further, so the cursor alone jumps to the first line and no redraw
    // is needed.
    if (cursor.top_line == 0) {
        cursor.line = 0;
        clamp_column(door);
        return place_cursor(door);
    }
    const int old_top = cursor.top_line;
    const int new_top = std::max(0, old_top - window_height(door));
    // The cursor moves by what the window really moved, not by a full page: with a height of 20, a
    // top of 8 and the cursor on 15, the top becomes 0 and the cursor 7, on the same row.
    cursor.line = static_cast<int16_t>(std::max(0, cursor.line - (old_top - new_top)));
    show_window_from(door, new_top);
}

void page_down(DoorContext& door)
{
    EditCursor& cursor = door.cursor;
    if (cursor.line >= last_line(door))
        return;
    // The end of the text is already in the window, so only the cursor moves, to the bottom line.
    if (cursor.bottom_line >= last_line(door)) {
        cursor.line = cursor.bottom_line;
        clamp_column(door);
        return place_cursor(door);
    }
    cursor.line =
        static_cast<int16_t>(std::min(last_line(door), cursor.line + window_height(door)));
    show_window_from(door, cursor.bottom_line + 1);
}

// The result says whether the key is bound, not whether the cursor moved: Up on the first line
// still gives true, so the main loop does not go on to try the key as a command or as text.
bool move_by_key(DoorContext& door, Key key)
{
    struct KeyMotion {
        Key key;
        void (*move)(DoorContext&);
    };
    static constexpr KeyMotion motions[] = {
        {Key::up, cursor_up},       {Key::down, cursor_down},       {Key::left, cursor_left},
        {Key::right, cursor_right}, {Key::home, cursor_home},       {ctrl_key('N'), cursor_home},
        {Key::end, cursor_end},     {ctrl_key('E'), cursor_end},    {Key::page_up, page_up},
        {ctrl_key('Z'), page_up},   {Key::page_down, page_down},    {ctrl_key('X'), page_down},
    };
    const KeyMotion* motion = find_key(motions, key);
    if (motion == nullptr)
        return false;
    motion->move(door);
    return true;
}
