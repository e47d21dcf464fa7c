#pragma once
// What the screen shows after an editing operation of the main loop: the least that makes the
// text area match the text again, following the scroll rules when the cursor leaves the window.

#include "door/context/door_context.h"
#include "door/screen/quote_shape.h"

// The state an update needs from before the edit.
struct EditBefore {
    EditCursor cursor;
    int line_count = 0;
    uint32_t length = 0;
    int shown_width = 0;    // columns the current line fills on screen
    QuoteShape shape;       // of the current line
    QuoteShape shape_above; // of the line above (a Backspace join ends there)
};
EditBefore capture_edit_state(const DoorContext& door);

void show_typing(DoorContext& door, const EditBefore& before,
                 const EditResult& result); // and macros
void show_split(DoorContext& door, const EditBefore& before, const EditResult& result); // Enter
void show_deletion(DoorContext& door, const EditBefore& before,
                   const EditResult& result); // Del, Backspace
// Ctrl-J, Ctrl-Y, Ctrl-C, Ctrl-T and the removal of a slash command: the current line from column
// 1, and the lines below when the line count changed.
void show_line_change(DoorContext& door, const EditBefore& before, const EditResult& result);
