#pragma once
// The door's own options, scanned after the kit has parsed the whole command line for its
// own. Arguments are taken in order from the first after the program name; a later option
// overrides an earlier one; an option with no value after it (the last argument) is ignored.
//
//   -F x, /f x          the file to load at start (and to save to); keeps MSGTMP out of it
//   -O x, /o x          the node directory; a "/" is appended when it lacks one
//   ?MAXLINES x         any first character, the rest "MAXLINES" in any case: the line limit
//   -SMARTSPELL         with - or /, in any case, and no value: spelling suggestions
//                       ranked by the word most likely meant
// Anything else, -FX for one, is the kit's.

#include <optional>
#include <string>

struct DoorOptions {
    std::optional<std::string> load_path;
    std::optional<std::string> node_dir;
    std::optional<int> max_lines; // the decimal value given; non-numeric text gives 0
    bool smart_spell = false;
};

DoorOptions scan_door_options(int argc, const char* const* argv);

// The decimal value at the start of a text, as C's atoi reads it (leading blanks, a sign);
// 0 when there is none. Values beyond the int range are held at its ends.
int decimal_value(const std::string& text);

// The line limit of the run: the configured value, overridden by a -MAXLINES value of at least 1;
// a configured value below 1 (a damaged or short record) gives the largest limit; at most 500.
int resolve_max_lines(int configured, const std::optional<int>& option);
