#pragma once
// Help screens for the tests of the commands that show them: SVHELP01.HLP to SVHELP12.HLP in a
// temporary directory, each reading "help screen N" on its first row.

#include "door/context/door_context.h"
#include "door/testing/lifecycle_temp_dir.h"

#include <string>

inline std::string help_screen_name(int number)
{
    return "SVHELP" + std::string(number < 10 ? "0" : "") + std::to_string(number) + ".HLP";
}

// Writes the twelve screens into the directory and makes them the door's help files.
inline void install_help_screens(const LifecycleTempDir& dir, DoorSettings& settings)
{
    for (int number = 1; number <= 12; ++number) {
        dir.write(help_screen_name(number), "help screen " + std::to_string(number) + "\r\n");
        settings.help_files[static_cast<size_t>(number - 1)] = dir.file(help_screen_name(number));
    }
}
