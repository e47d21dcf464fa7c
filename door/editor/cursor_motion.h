#pragma once
// Cursor movement over the text, with the window's scroll rules. The main loop and the block
// marking use the same moves. Each does nothing at the edge it cannot pass, moves the terminal
// cursor, and redraws the text area when the window scrolls.

#include "common/key.h"
#include "door/context/door_context.h"
#include "door/screen/text_window.h"

void cursor_up(DoorContext& door);
void cursor_down(DoorContext& door);
void cursor_left(DoorContext& door);  // at column 1: to the end of the line above
void cursor_right(DoorContext& door); // past the end: to column 1 of the line below
void cursor_home(DoorContext& door);
void cursor_end(DoorContext& door);
void page_up(DoorContext& door);
void page_down(DoorContext& door);
// Runs the move bound to a key (arrows, Home, End, PgUp, PgDn and their control-key synonyms
// Ctrl-N, Ctrl-E, Ctrl-Z, Ctrl-X); false when the key is not a movement key.
bool move_by_key(DoorContext& door, Key key);
