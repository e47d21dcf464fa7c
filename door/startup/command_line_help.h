#pragma once
// The door's own command-line help, which the kit prints for -?, -H and -HELP: the fixed text of
// the kit's and the door's first options, then the lines of the options added since, and a word on
// the settings file.

#include <string>

std::string command_line_help_text();
