// Undo and redo from the main loop: the history puts the text and the cursor back, and the text
// area is redrawn from the first line that changed (all of it when the window had to move).
#include "door/editor/editor_actions.h"

#include "door/screen/screen.h"
#include "door/screen/text_window.h"

#include <optional>

namespace
{
void show_restored(DoorContext& door, int top_before, std::optional<uint32_t> first_changed)
{
    if (!first_changed)
        return; // nothing to take back or make again: the key does nothing
    EditCursor& cursor = door.cursor;
    const bool window_moved = normalise_window(door) || cursor.top_line != top_before;
    int first = line_of_position(door.text, *first_changed);
    if (window_moved || first < cursor.top_line)
        first = cursor.top_line;
    redraw_lines(door, first, cursor.bottom_line);
    place_cursor(door);
}
} // namespace

void undo_key(DoorContext& door, LoopState&)
{
    const int top = door.cursor.top_line;
    show_restored(door, top, door.undo.undo(door.text, door.cursor));
}

void redo_key(DoorContext& door, LoopState&)
{
    const int top = door.cursor.top_line;
    show_restored(door, top, door.undo.redo(door.text, door.cursor));
}
