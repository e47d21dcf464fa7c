#pragma once
// Rows that move as a whole move on the caller's terminal by its own line operations rather than
// being sent again. Two ways do it without touching the rows around them, and the shorter goes:
//   - delete line and insert line, one at each end of the rows (the rows below them go up and
//     come back down, so that a terminal taller than the door's screen keeps its rows too);
//   - a scrolling region of just the rows, scrolled, then the whole screen again.
// The blank rows either leaves are in the attribute in force (a VT100-class terminal clears with
// the background colour it is in: SyncTERM, PuTTY, xterm, libvterm). Insert and delete line leave
// the cursor's column to the terminal (some go to column 1), the region moves it home: the kit
// knows the row after the first and nothing after the second, and places the cursor afresh.

#include "kit/kit_state.h"

#include <cstdint>

// Appends the shorter way to move the caller's rows first..last (of its screen) by count (down
// when above 0), the rows left blank in blank_attribute, and follows its cursor and attribute;
// what the caller's cells show is the caller's to follow.
void send_row_move(Kit& kit, int first, int last, int count, uint8_t blank_attribute);
