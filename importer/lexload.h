#pragma once
// lexload: merges a word list into the main spelling dictionary "SCRIVLET.DIC".
//
//   lexload [--sort] <list file> [<directory of the dictionary>]
//   lexload --help
//
// The list holds one word per line in any case; it must be in the dictionary's word order unless
// --sort is given. The dictionary must exist (the door creates an empty one on its first spell
// check) and be whole: a damaged one is refused and left as it is. After a merge the list is
// deleted, unless words of it out of order were left out: then it is kept and their number told.
// Exit code 0 after an import (also a partial one), 1 after any error message.

#include "common/file_io.h"

#include <cstdio>
#include <string>
#include <vector>

struct LexloadArguments {
    bool help = false;
    bool sort = false;
    std::vector<std::string> names; // the list file, then the dictionary directory
};

LexloadArguments parse_lexload_arguments(const std::vector<std::string>& args);

// The dictionary's path for the directory argument: a "/" is added when it does not end with
// one; without a directory (or with an empty one) it is "SCRIVLET.DIC" in the current directory.
std::string dictionary_path_for(const std::string* directory);

// Runs the program on its arguments (without the program name); returns the exit code. The texts
// of the import go to out, the counts and hints beside them to err.
int run_lexload(const std::vector<std::string>& args, const Sleeper& sleep, std::FILE* out,
                std::FILE* err);
