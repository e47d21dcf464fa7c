#pragma once
// Runs the built lexload program in a directory and collects its exit code and its two output
// streams.

#include <string>
#include <vector>

struct ProgramRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// file_size_limit > 0 lets writes beyond that many bytes fail, as on a full disk; with
// ordinary_user the program gives up root first (user and group 65534), so that the permissions
// of files and directories hold for it.
ProgramRun run_lexload_in(const std::string& directory, const std::vector<std::string>& args,
                          long file_size_limit = 0, bool ordinary_user = false);
