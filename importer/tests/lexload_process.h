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

// The exit code of a run whose program could not be started as the ordinary user.
constexpr int not_started_as_ordinary_user = 126;

// file_size_limit > 0 lets writes beyond that many bytes fail, as on a full disk; with
// ordinary_user the program gives up root first (user and group 65534), so that the permissions
// of files and directories hold for it. That user may not reach the build tree (a checkout in a
// directory of mode 0700): it is given a copy of the program, opened before root is given up.
ProgramRun run_lexload_in(const std::string& directory, const std::vector<std::string>& args,
                          long file_size_limit = 0, bool ordinary_user = false);
