#pragma once
// The kit's command-line options. Values the sysop typed take precedence over the drop file, so
// the parser also records which of them were given.

#include <string>

struct CommandLineOverrides {
    bool node = false;
    bool baud = false;
    bool time_left = false;
    bool security = false;
    bool user_name = false;
    bool location = false;
    bool bbs_name = false;
    std::string port; // -P: recorded only (no serial line is driven)
};
