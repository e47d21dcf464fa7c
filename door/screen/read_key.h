#pragma once
// Keys for the editor and its prompts, as the editor's key codes: a character is its code 1-255,
// any other key the negated PC scan code (Up is -72), 0 when the run has ended.

#include "kit/kit.h"

// Waits for the next key with the kit's control-key synonyms switched off.
int read_key(Kit& kit);
