#pragma once
// The PC's numbers for keys, turned into keys: the keyboard's scan codes (what a "doorway"
// terminal sends after a NUL, and what the sysop's hot keys are made of) and the BIOS key words,
// scan code * 256 + character, in which the sysop's hot keys are given (Alt-J is 0x2400). The
// one place that knows these numbers.

#include "common/key.h"

#include <cstdint>

// The key of a scan code: a named key, a function key with or without Shift, Ctrl or Alt, or Alt
// + a letter; no key (KeyName::none) for a code that is none of those.
Key key_of_scan_code(int scan);
// The key of a BIOS key word. A word with a character (other than 0xE0, the mark of the grey
// keys) is that character's key, whatever its scan code: the scan code of a typed character
// does not come over a line. 0, "switched off", is no key.
Key key_of_bios_word(uint16_t word);
