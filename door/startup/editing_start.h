#pragma once
// What the door does once the editing screen is up, before the first key: the warnings of the
// time and inactivity limits go live, a -F file that did not fit says so, and the caller's
// drafts are offered.

#include "door/context/door_context.h"

// True when a draft replaced the text.
bool start_of_editing(DoorContext& door);
