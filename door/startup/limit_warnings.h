#pragma once
// The warnings before the caller's time or the inactivity limit ends the run: the kit gives them
// (a minute and ten seconds before), the door shows them on the prompt line with the bell and
// leaves them there until the next key. Then the prompt line gets back what the warning covered,
// whatever screen or prompt it was, unless something has been drawn over the warning since.

#include "door/context/door_context.h"

#include <string>

// The warning's text.
std::string limit_warning_text(const KitLimitWarning& warning, bool drafts_kept);

// Sets the kit's two warning hooks for this door.
void install_limit_warnings(DoorContext& door);
