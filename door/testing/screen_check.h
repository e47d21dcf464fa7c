#pragma once
// A check of the editing screen against the text: the text area of the kit's screen model must
// show the window's lines as the editor display draws them (characters and colours), blank rows
// below them, and the cursor on the EditCursor. Tests and the fuzz target run it after every key.

#include "door/context/door_context.h"

#include <string>

// Empty when the screen agrees with the text, else the first difference. Only for pages that fit
// the kit's screen model (25 rows).
std::string check_text_area(const DoorContext& door);
// The window after the main loop's scroll rules: top_line <= line <= bottom_line, at most the text
// area's rows of lines shown. Empty when it holds.
std::string check_window(const TextStore& text, const EditCursor& cursor, int screen_rows);
