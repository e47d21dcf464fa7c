#pragma once
// The routines of the door that the kit calls: at the end of every run (the door's own ends and
// the kit's: lost carrier, time up, inactivity, the sysop's keys, a signal), around the sysop's
// shell, when the caller's window changes size, and when no drop file is found.

#include "door/context/door_context.h"

#include <functional>
#include <string_view>

using TextPrinter = std::function<void(std::string_view text)>;
using ProcessEnder = std::function<void(int status)>;

// The end of the run: a run that ends without a saved message keeps the text in the caller's
// draft, whatever ended it (the caller's quit, a hang-up, a signal, the time or inactivity
// limit, a failed save); the buffers go, the kit stops watching the carrier so that the rest of
// the exit runs after a hang-up, both screens are left blank in grey on black. A run that ends
// without a saved message removes load_path unless it came from -F: the errorlevel of a lost
// carrier is 0, and a BBS that sees MSGTMP still there would post the message being answered as
// the caller's own.
void before_exit(DoorContext& door);

// The shell: a clean bright-white screen before, the editing screen redrawn after.
void before_kit_screen(DoorContext& door);
void after_kit_screen(DoorContext& door);

// The hooks of a running door: the end, the shell, the window (door/screen/window_change.h).
void install_exit_hooks(DoorContext& door);
// The no-drop-file hook: a message on standard output and exit code 1.
void install_no_drop_file_hook(DoorControl& control, TextPrinter print, ProcessEnder end_process);
// Removes every hook (once the run is over, so the kit never calls into a door that is gone).
void remove_hooks(DoorControl& control);
