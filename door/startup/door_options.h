#pragma once
// The door's own options, scanned after the kit has parsed the whole command line for its own.
// Arguments are taken in order from the first after the program name; a later option overrides
// an earlier one; an option with no value after it (the last argument) is ignored.
//
//   -F x, /f x          the file to load at start (and to save to); keeps MSGTMP out of it
//   -O x, /o x          the node directory; a "/" is appended when it lacks one
//   ?MAXLINES x         any first character, the rest "MAXLINES" in any case: the line limit
//   -HARDCR             word-wrapped lines end in CR LF in the message file, not space + 141
//   -NOQUOTEMARK        lines quoted from MSGTMP are taken as they stand
//   -INITIALS           lines quoted from MSGTMP are marked with the author's initials
//   -ROWS x             the screen rows of the run, whatever the drop file and terminal say
//   -SMARTSPELL         spelling suggestions ranked by the word most likely meant
//   -NOLINEOPS          lines that move on screen are sent again, for terminals without insert
//                       and delete line or a scrolling region
//   -DELISDEL           a remote caller's DEL is the Delete key, not Backspace
//   -UTF8, -CP437       the remote caller's character set, instead of finding it out
//   -SAVEUTF8           the message file in UTF-8, for message bases that store UTF-8
//   -DRAFTDIR x         the directory of the callers' drafts
//   -DRAFTDAYS x        the days a draft is kept; 0 keeps none
// Anything else, -FX for one, is the kit's.
//
// Every option is one entry of one table (door_option_table): its name, whether it takes a value,
// whether a sysop may also set it once in the settings file beside the program, its lines for the
// command-line help, and what it does. The kit's own options that make sense as a file setting
// stand there too, without an action: the kit reads them from the arguments.

#include "door/context/door_context.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

struct DoorOptions {
    std::optional<std::string> load_path;
    std::optional<std::string> node_dir;
    std::optional<int> max_lines; // the decimal value given; non-numeric text gives 0
    std::optional<QuoteMarking> quote_marking;
    bool hard_returns = false;
    std::optional<int> rows; // the decimal value given
    bool smart_spell = false;
    bool no_line_operations = false;
    bool del_is_delete = false;
    std::optional<CharsetChoice> charset; // the last of -UTF8 and -CP437
    bool save_utf8 = false;
    std::optional<std::string> draft_dir;
    std::optional<int> draft_days; // the decimal value given
};

enum class OptionValue { none, one };
enum class OptionPlace { command_line, also_settings_file };
// How the argument must look: "-" or "/" and the name, or (MAXLINES) any first character.
enum class OptionLead { dash_or_slash, any };

struct DoorOption {
    std::string_view name; // in upper case, without the "-"; matched in any case
    OptionValue value;
    OptionPlace place;
    OptionLead lead;
    std::string_view help; // its lines for -?, after the fixed text; "" when that text has them
    void (*apply)(DoorOptions& options, const std::string& value); // null: the kit's own option
    // A value that is a number: the least and the most a settings file may give (most 0: the
    // value is no number). The command line's values are the option's own business.
    int least = 0;
    int most = 0;
};

std::span<const DoorOption> door_option_table();

// The entry whose name this is (any case, no "-" in front); null when there is none.
const DoorOption* find_door_option(std::string_view name);

DoorOptions scan_door_options(int argc, const char* const* argv);

// A node directory as the run holds it, from -O or SBBSNODE alike: with a final "/" (a BBS that
// leaves it off would otherwise have the door write "/bbs/node1MSGTMP"). An empty value (a BBS
// variable that came out empty) means no node directory, never "/".
std::string node_directory(std::string value);

// The decimal value at the start of a text, as C's atoi reads it (leading blanks, a sign);
// 0 when there is none. Values beyond the int range are held at its ends.
int decimal_value(const std::string& text);

// The line limit of the run: the configured value, overridden by a -MAXLINES value of at least 1;
// a configured value below 1 (a damaged or short record) gives the largest limit; at most 500.
int resolve_max_lines(int configured, const std::optional<int>& option);
