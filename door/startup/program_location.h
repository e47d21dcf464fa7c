#pragma once
// The directory the door's program file lies in, where SCRIVLET.CFG is looked for: the directory
// part of the program path when it names one (the BBS started it by path), else the directory of
// the running executable (it was found on PATH). Ends with "/"; "" (the current directory) when
// neither is known.

#include <string>

std::string program_directory(const std::string& program_path);

// The same from an executable path the caller found (for tests): the program path's directory,
// else the executable's.
std::string program_directory_from(const std::string& program_path,
                                   const std::string& executable_path);
