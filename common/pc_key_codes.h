#pragma once
// The PC's numbers for keys, turned into keys and back: the keyboard's scan codes (what a
// "doorway" terminal sends after a NUL, and what the sysop's hot keys are made of) and the BIOS
// key words, scan code * 256 + character, in which the sysop's hot keys are given (Alt-J is
// 0x2400). The one place that knows these numbers.

#include "common/key.h"

#include <cstdint>

// The scan code of a key that has no character of its own (a named key, a function key with or
// without Shift, Ctrl or Alt, Alt + a letter); 0 for a character and for no key.
int pc_scan_code(Key key);
// The key of a scan code; no key (KeyName::none) for a code that is none of those keys.
Key key_of_scan_code(int scan);
// The key of a BIOS key word. A word with a character (other than 0xE0, the mark of the grey
// keys) is that character's key, whatever its scan code: the scan code of a typed character
// does not come over a line. 0, "switched off", is no key.
Key key_of_bios_word(uint16_t word);
