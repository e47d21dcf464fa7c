#pragma once
// The screen follows the caller's window (door_control.window_rows and window_columns, as the kit
// last measured them): the rows of a window the screens fit, up to the kit's largest screen, and
// the screen open at the time drawn again; a window they do not fit gets a message instead,
// until it grows. -ROWS holds the rows whatever the window does.

#include "door/context/door_context.h"

#include <string>

// Whether the door's screens fit the window; a window not measured fits.
bool window_fits(const DoorControl& control);
// The message for a window too small, in two lines that fit a narrow one.
std::string window_too_small_message(const DoorControl& control);
// The kit's window_changed_hook.
void follow_window_change(DoorContext& door);
