#pragma once
// The sysop's hot keys (door_control.key_*) as BIOS key words, scan code * 256 + character. They
// come from the sysop's keyboard, which on POSIX exists only in a local run: the kit looks at
// them there and nowhere else.

#include "common/key_decoder.h"
#include "kit/kit.h"

#include <cstdint>

// The BIOS key word of a decoded key: an extended key has character 0.
uint16_t kit_key_word(const DecodedKey& key);
bool kit_key_word_matches(uint16_t hot_key, const DecodedKey& key);
// Carries out the hot key that the key is, if any; true when it was one (the key is used up).
bool kit_run_sysop_key(Kit& kit, const DecodedKey& key);
// The sysop's shell: the screens blank through the door's hook, the terminal back in its normal
// settings while the shell runs, the door's screen redrawn through its hook afterwards.
void kit_run_shell(Kit& kit);
