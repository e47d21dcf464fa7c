#pragma once
// The window over the text: which lines the text area shows, kept consistent with the cursor.
// The editing keys, the commands and the text area's updates share these.

#include "door/context/door_context.h"

// The text rows of the screen: settings.screen_rows - 4.
int window_height(const DoorContext& door);
// The column at most the line's visible length + 1, and at least 1.
void clamp_column(DoorContext& door);
// Scrolls the window to a new top line and redraws the text area.
void show_window_from(DoorContext& door, int top_line);
// Makes the cursor and window consistent (line and column in range, the line inside the window,
// the bottom line recomputed); true when anything had to change.
bool normalise_window(DoorContext& door);
