#pragma once
// The kit offers the sysop's chat and shell keys only while the editor waits for a key: they are
// given back at the top of every loop iteration and taken away for every command, prompt and
// redraw.

#include "door/context/door_context.h"

void hot_keys_on(DoorContext& door);
void hot_keys_off(DoorContext& door);
