#pragma once
#include "door/context/door_context.h"

#include <functional>

// The door's single event loop: draws the editing screen, allocates the text (loading the -F file
// when one was given), then reads and dispatches one key at a time until the run ends through
// kit_exit. It returns only when kit_ended is true (a test kit). after_key, when given, is called
// after every dispatched key (tests and the fuzz target check the text's invariants there).
void run_editor(DoorContext& door, const std::function<void()>& after_key = {});
