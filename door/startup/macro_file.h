#pragma once
// SCRIVLET.MAC: the texts the function keys type, one a line in the order F1-F10, Shift-F1-F10,
// Ctrl-F1-F10, Alt-F1-F10. A line starting with ";" is a comment, an empty line fills no slot, a
// line longer than 79 characters gives its first 79 and the rest is dropped (it never becomes
// another macro). At most 40 are read.

#include "common/file_io.h"
#include "door/context/door_context.h"

#include <string>
#include <string_view>

// The table from the file's text (already read in text mode).
MacroTable parse_macro_file(std::string_view file_text);

// external_dir + "SCRIVLET.MAC"; an empty table when it cannot be read.
MacroTable load_macro_file(const std::string& external_dir, const Sleeper& sleep);
