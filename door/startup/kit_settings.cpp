#include "door/startup/kit_settings.h"

#include "door/screen/layout.h"
#include "door/screen/window_change.h"
#include "door/startup/exit_hooks.h"

#include <algorithm>

namespace
{

constexpr int local_screen_rows = 25;
constexpr int default_remote_rows = 23;
constexpr int local_minutes = 1440;

void switch_off_hot_keys(DoorControl& control)
{
    control.key_chat = 0;
    control.key_shell = local_shell_key;
    control.key_drop = 0;
    control.key_hangup = 0;
    control.key_less_time = 0;
    control.key_more_time = 0;
    control.key_lockout = 0;
}

void set_up_local_run(DoorContext& door)
{
    DoorControl& control = door.kit.door_control;
    door.settings.local_mode = true;
    // The sysop's terminal's rows (25 when it says none), so that the key-help and status lines
    // stay on it.
    const int terminal_rows = control.window_rows;
    const int rows = terminal_rows > 0 ? std::clamp(terminal_rows, smallest_window_rows,
                                                    ScreenCells::max_rows)
                                       : local_screen_rows;
    door.settings.screen_rows = door.settings.rows_option > 0 ? door.settings.rows_option : rows;
    kit_set_screen_rows(door.kit, door.settings.screen_rows);
    control.inactivity_seconds = 0;
    control.minutes_left = local_minutes;
    switch_off_hot_keys(control);
    door.settings.sysop_access = true;
}

void set_up_remote_run(DoorContext& door)
{
    DoorControl& control = door.kit.door_control;
    door.settings.local_mode = false;
    control.inactivity_seconds = static_cast<int>(door.settings.inactivity_timeout);
    if (control.screen_rows < 2)
        control.screen_rows = default_remote_rows;
    // A BBS's pseudo-terminal may be shorter than its drop file says (Magicka's is 80 x 24 under
    // a DOOR.SYS of 25 rows): the status line would then overwrite the key-help line.
    if (control.window_rows >= 2)
        control.screen_rows = std::min(control.screen_rows, control.window_rows);
    // A page longer than the kit's screen model can hold gets the editor on the model's rows.
    int rows = std::min(control.screen_rows, ScreenCells::max_rows);
    if (door.settings.rows_option > 0)
        rows = door.settings.rows_option;
    door.settings.screen_rows = rows;
    kit_set_screen_rows(door.kit, rows);
    door.settings.sysop_access = (control.user_security & 0xFFFF) >= door.settings.sysop_security;
}

} // namespace

void prepare_kit(DoorContext& door)
{
    DoorControl& control = door.kit.door_control;
    control.colour_escape_char = 0;
    control.errorlevels = door_errorlevels;
}

void finish_kit_setup(DoorContext& door)
{
    DoorControl& control = door.kit.door_control;
    if (control.baud_rate == 0)
        set_up_local_run(door);
    else
        set_up_remote_run(door);
    control.clear_on_exit = false;
    control.inactivity_warning.clear();
    control.colour_escape_char = 0;
    install_exit_hooks(door);
    // A window too small from the start shows the message until it grows.
    if (door.settings.rows_option == 0 && !window_fits(control))
        kit_pause_output(door.kit, window_too_small_message(control));
    control.errorlevels = door_errorlevels;
}
