#pragma once
// Ctrl-K: the interactive spell check of the whole text, from its first line, on the prompt line
// and the text area. The main loop then redraws the prompt line and the clock, brings the cursor
// back inside the (possibly shorter) text, and redraws the text area.

#include "door/context/door_context.h"

void spell_check(DoorContext& door);
