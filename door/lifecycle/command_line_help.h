#pragma once
// The door's own command-line help, which the kit prints for -?, -H and -HELP.

#include <string>

std::string command_line_help_text();

// The door's options beyond those, listed after them.
std::string added_options_help_text();
