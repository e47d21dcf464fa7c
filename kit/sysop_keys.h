#pragma once
// The sysop's hot keys (door_control.key_*), given as BIOS key words (common/pc_key_codes.h).
// They come from the sysop's keyboard, which on POSIX exists only in a local run: the kit looks
// at them there and nowhere else.

#include "kit/kit.h"

#include <cstdint>

// Whether the key is the hot key (never for a hot key of 0, switched off).
bool kit_hot_key_matches(uint16_t hot_key, Key key);
// Carries out the hot key that the key is, if any; true when it was one (the key is used up).
bool kit_run_sysop_key(Kit& kit, Key key);
// The sysop's shell: the screens blank through the door's hook, the terminal back in its normal
// settings while the shell runs, the door's screen redrawn through its hook afterwards.
void kit_run_shell(Kit& kit);
