#pragma once
// The directory SCRIVLET.CFG (and SCRIVLET.INI) are read from: the program's own. One rule,
// however the BBS started the door:
//   1. the directory of the program as invoked: the directory part of the program path when it
//      names one, else the entry of PATH it was found in (as the shell looks);
//   2. the directory of the real program file (/proc/self/exe: links resolved).
// The first of them that holds SCRIVLET.CFG is taken. So a sysop who links
// /usr/local/bin/scrivlet to /opt/scrivlet/bin/scrivlet gets the configuration beside the real
// program, started by path or through PATH alike, while a link given a SCRIVLET.CFG of its own (a
// second board's set-up) uses that one. With neither, the first that is known (the door then says
// it cannot find the file). Every directory ends with "/"; "" (the current directory) when none
// is known.

#include <string>

// The directory that holds the configuration, as above. search_path is PATH's value,
// executable_path the running program's real file ("" when unknown).
std::string program_directory(const std::string& program_path, const std::string& search_path,
                              const std::string& executable_path);

// The directory of the program as invoked (rule 1); "" when it is not known.
std::string invoked_directory(const std::string& program_path, const std::string& search_path);

// The running program's real file, from /proc/self/exe; "" when the system does not say.
std::string running_executable();
