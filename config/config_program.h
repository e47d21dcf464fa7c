#pragma once
// scrivcfg from its command line to its exit status: the options, reading SCRIVLET.CFG in the
// current directory, the editor on the terminal, the file written on ESC, and every failure told
// on standard error after the terminal is given back.

#include <string>
#include <vector>

int run_config_program(const std::vector<std::string>& arguments);

// The text of --help.
std::string config_program_help();
