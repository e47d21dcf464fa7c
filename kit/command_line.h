#pragma once
// The kit's command-line options. Values the sysop typed take precedence over the drop file, so
// the parser also records which of them were given.

struct CommandLineOverrides {
    bool node = false;
    bool baud = false;
    bool time_left = false;
    bool security = false;
};
