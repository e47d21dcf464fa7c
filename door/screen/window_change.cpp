/*
 * Fits the door's screen to the measured window, or pauses output with a message when the window
 * is too small. A later call that finds enough room resumes output, stores the new row count and
 * redraws the open screen.
 */
#include "door/screen/window_change.h"

#include "door/screen/screen.h"
#include "door/screen/screen_redraw.h"
#include "door/screen/text_window.h"

#include <algorithm>

bool window_fits(const DoorControl& control)
{
    if (control.window_rows <= 0 || control.window_columns <= 0)
        return true;
    return control.window_rows >= smallest_window_rows &&
           control.window_columns >= ScreenCells::columns;
}

std::string window_too_small_message(const DoorControl& control)
{
    return "Scrivlet needs a screen of at least " + std::to_string(ScreenCells::columns) +
           " columns and " + std::to_string(smallest_window_rows) + " rows;\r\nthis one has " +
           std::to_string(control.window_columns) + " columns and " +
           std::to_string(control.window_rows) + " rows.";
}

void follow_window_change(DoorContext& door)
{
    const DoorControl& control = door.kit.door_control;
    if (door.settings.rows_option > 0 || control.window_rows <= 0)
        return;
    if (!window_fits(control)) {
        // Returning here leaves settings.screen_rows and the cursor's window as they were while
        // output is paused.
        kit_pause_output(door.kit, window_too_small_message(control));
        return;
    }
    kit_resume_output(door.kit);
    const int rows = std::min(control.window_rows, ScreenCells::max_rows);
    // The new row count must be stored before normalise_window, which reads it to place the
    // window, and the redraw needs both done.
    door.settings.screen_rows = rows;
    kit_set_screen_rows(door.kit, rows);
    normalise_window(door);
    redraw_open_screen(door);
}
