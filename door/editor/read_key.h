#pragma once
// Keys for the editor: a character is its code 0-255, an extended key the negated PC scan code
// (Up is -72). Prompts that want only characters use kit_get_key instead.

#include "kit/kit.h"

// Waits for the next key with the kit's control-key synonyms switched off. Returns 0 when the run
// has ended (a NUL from the caller also reads as 0; no binding uses it).
int read_key(Kit& kit);
