#pragma once
#include "door/context/door_context.h"
#include "door/editor/editor_commands.h"

// Saves the message and ends the run: the text is written to load_path in the BBS byte format
// with a tag, message_saved is set, and the run ends through kit_exit with errorlevel 0. The
// node's MSGTMP is replaced under its own name, whatever stands there (a link planted in its place
// is replaced, never written through); a -F file as the sysop named it. When the file cannot be
// written, the failure is shown and the run ends with errorlevel 1: the old file is never written
// into, and the node's MSGTMP is then removed (a -F file stays as it was).
void save_message(DoorContext& door);

// Quits without saving: deletes load_path unless it came from -F, then kit_exit with errorlevel 1.
void quit_without_saving(DoorContext& door);

// What the caller chose in the editor: save_message, quit_without_saving, or nothing when the kit
// ended the run.
void finish_message(DoorContext& door, EditorExit exit);

// Removes the file a message run was started on, unless it came from -F.
void remove_message_file(const DoorSettings& settings);
