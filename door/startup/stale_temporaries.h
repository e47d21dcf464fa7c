#pragma once
// What runs killed half-way through a save left behind: the temporary files of a replacement
// that was never renamed into place.

#include "door/context/door_context.h"

#include <ctime>

// Removes those an hour old or more beside the file the door saves to (the node's MSGTMP, or the
// -F file) and beside the node's MSGTMP in any case. The kit sees to the drop file's.
void remove_stale_save_temporaries(const DoorSettings& settings, std::time_t now);
