#pragma once
// Ctrl-A codes: byte 1 followed by a code character (letters in either case) that sets a colour
// or acts on the screen. ctrl_a_to_ansi gives the text a saved message holds for a code when the
// BBS does not keep Ctrl-A codes raw.

#include <cstdint>
#include <ctime>
#include <string>

// Appends the ANSI text of a code to out; false when the code has no translation. attribute is
// the current display attribute (it decides "-" and "_"); now gives "D" and "T".
bool ctrl_a_to_ansi(uint8_t code, uint8_t attribute, std::time_t now, std::string& out);
