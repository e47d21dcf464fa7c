#pragma once
// SCRIVLET.INI, the optional settings file beside the program: options a sysop would rather set
// once than on every BBS command line. One setting a line, the option's name without its "-"
// (a "-" or "/" in front is allowed) and, for an option that takes one, its value:
//
//   ; Magicka bridges its callers through an 80 x 24 terminal
//   ROWS 24
//   HARDCR
//   INITIALS
//
// Names match in any case; ";" starts a comment, to the end of the line; blank lines, spaces
// around the name and the value, and CR LF, LF or CR line ends are all taken. A name that is no
// setting, a value missing, one given to a setting that takes none, more than one value, or a
// number out of the setting's range is reported (the line's number, its text with control bytes
// shown as \xNN) and the line ignored: the file never stops a run. Only the first 64 KiB are
// read, and a longer file is reported too. Which options are settings, and their ranges, is the
// option table's say (door_options.h). The settings become arguments put in front of the
// command line, so that the command line, read after them, wins.

#include "common/file_io.h"

#include <string>
#include <string_view>
#include <vector>

constexpr std::string_view settings_file_name = "SCRIVLET.INI";

struct SettingsFile {
    std::vector<std::string> arguments; // "-ROWS", "24", "-HARDCR", ...
    std::vector<std::string> problems;  // one line each, naming the file's line
};

SettingsFile parse_settings_file(std::string_view text);

// program_dir + SCRIVLET.INI (in any letter case); no arguments and no problems when there is none.
SettingsFile read_settings_file(const std::string& program_dir, const Sleeper& sleep);

// The arguments of a run: the program name, the file's settings, then the command line's own.
std::vector<std::string> run_arguments(const SettingsFile& settings, int argc,
                                       const char* const* argv);
