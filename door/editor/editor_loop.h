#pragma once
#include "door/context/door_context.h"
#include "door/editor/editor_commands.h"

#include <functional>

// The door's single event loop: draws the editing screen, allocates the text (loading the -F file
// when one was given), then reads and dispatches one key at a time until the caller chooses to
// save or quit, or the kit ends the run; it says which. after_key, when given, is called after
// every dispatched key but the one that chose to save or quit (tests and the fuzz target check the
// text's invariants and the screen there).
EditorExit run_editor(DoorContext& door, const EditorCommands& commands,
                      const std::function<void()>& after_key = {});
