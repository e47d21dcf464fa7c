/*
 * Holds the table of the door's options and turns command-line arguments into a DoorOptions.
 * scan_door_options looks each argument up in the table and calls the entry's apply function,
 * which stores the value in its field; the same table is handed out for the help text and for
 * lookups by name. Numbers go through decimal_value and directories through node_directory, so
 * apply functions need no error path. The final line limit is settled separately, by
 * resolve_max_lines.
 */
#include "door/startup/door_options.h"

#include "common/screen_cells.h"
#include "door/screen/layout.h"
#include "door/text/text_store.h"

#include <algorithm>
#include <climits>

namespace
{

void apply_load_path(DoorOptions& options, const std::string& value)
{
    options.load_path = value;
}

void apply_node_dir(DoorOptions& options, const std::string& value)
{
    options.node_dir = node_directory(value);
}

void apply_max_lines(DoorOptions& options, const std::string& value)
{
    // Stored as read, even when zero or negative; resolve_max_lines decides what such a number
    // means.
    options.max_lines = decimal_value(value);
}

void apply_hard_returns(DoorOptions& options, const std::string&)
{
    options.hard_returns = true;
}

void apply_no_quote_mark(DoorOptions& options, const std::string&)
{
    options.quote_marking = QuoteMarking::none;
}

void apply_initials(DoorOptions& options, const std::string&)
{
    // Shares its field with -NOQUOTEMARK, so the later of the two on the command line wins.
    options.quote_marking = QuoteMarking::initials;
}

void apply_rows(DoorOptions& options, const std::string& value)
{
    options.rows = decimal_value(value);
}

void apply_smart_spell(DoorOptions& options, const std::string&)
{
    options.smart_spell = true;
}

void apply_no_line_operations(DoorOptions& options, const std::string&)
{
    options.no_line_operations = true;
}

void apply_del_is_delete(DoorOptions& options, const std::string&)
{
    options.del_is_delete = true;
}

void apply_utf8(DoorOptions& options, const std::string&)
{
    options.charset = CharsetChoice::utf8;
}

void apply_cp437(DoorOptions& options, const std::string&)
{
    // Overwrites the choice -UTF8 makes, and the other way round: the later option counts.
    options.charset = CharsetChoice::cp437;
}

void apply_save_utf8(DoorOptions& options, const std::string&)
{
    options.save_utf8 = true;
}

void apply_draft_dir(DoorOptions& options, const std::string& value)
{
    options.draft_dir = node_directory(value);
}

void apply_draft_days(DoorOptions& options, const std::string& value)
{
    // Text without digits reads as 0, which the help describes as keeping no drafts.
    options.draft_days = decimal_value(value);
}

// The help of -ROWS names the largest screen.
static_assert(ScreenCells::max_rows == 100);

constexpr OptionValue none = OptionValue::none;
constexpr OptionValue one = OptionValue::one;
constexpr OptionPlace command_line = OptionPlace::command_line;
constexpr OptionPlace also_file = OptionPlace::also_settings_file;
constexpr OptionLead dash = OptionLead::dash_or_slash;

// Names must be in upper case, since same_name folds only the text it is given. Table order is
// also the order of the help. An entry with empty help has its description in the fixed help text,
// and one with a null apply is skipped by the command-line scan but still found by name.
constexpr DoorOption option_table[] = {
    {"F", one, command_line, dash, "", apply_load_path},
    {"O", one, command_line, dash, "", apply_node_dir},
    {"MAXLINES", one, also_file, OptionLead::any, "", apply_max_lines, 1, max_text_lines},
    {"HARDCR", none, also_file, dash,
     " -HARDCR          - Ends word-wrapped lines with CR LF in the saved message,\n"
     "                    for BBSes that show the soft return (byte 141) as a letter.",
     apply_hard_returns},
    {"NOQUOTEMARK", none, also_file, dash,
     " -NOQUOTEMARK     - Quotes lines from MSGTMP as they stand, without \" > \".",
     apply_no_quote_mark},
    {"INITIALS", none, also_file, dash,
     " -INITIALS        - Marks lines quoted from MSGTMP with the author's initials\n"
     "                    (\" JC> \") instead of \" > \".",
     apply_initials},
    {"ROWS", one, also_file, dash,
     " -ROWS x          - Screen rows to use (6 to 100), over the drop file's and the\n"
     "                    caller's terminal's.",
     apply_rows, minimum_screen_rows, ScreenCells::max_rows},
    {"SMARTSPELL", none, also_file, dash,
     " -SMARTSPELL      - Spelling suggestions ranked by the word most likely meant.",
     apply_smart_spell},
    {"NOLINEOPS", none, also_file, dash,
     " -NOLINEOPS       - Lines that move on screen are drawn again instead of moved,\n"
     "                    for terminals without insert/delete line (plain ANSI.SYS).",
     apply_no_line_operations},
    {"DELISDEL", none, also_file, dash,
     " -DELISDEL        - A caller's DEL (127) is the Delete key, not Backspace: for\n"
     "                    callers whose terminals send DEL for Delete.",
     apply_del_is_delete},
    {"UTF8", none, also_file, dash,
     " -UTF8            - The caller's terminal is UTF-8: text is sent, and typing is\n"
     "                    read, as UTF-8 (else the terminal is tested at the start).",
     apply_utf8},
    {"CP437", none, also_file, dash,
     " -CP437           - The caller's terminal shows CP437, as BBS terminals do: no\n"
     "                    test of the terminal when the run starts.",
     apply_cp437},
    {"SAVEUTF8", none, also_file, dash,
     " -SAVEUTF8        - Writes the saved message in UTF-8, for message bases that\n"
     "                    store UTF-8 (CP437 unless given).",
     apply_save_utf8},
    {"DRAFTDIR", one, also_file, dash,
     " -DRAFTDIR x      - Directory for the callers' drafts (DRAFTS in the external\n"
     "                    files directory unless given).",
     apply_draft_dir},
    {"DRAFTDAYS", one, also_file, dash,
     " -DRAFTDAYS x     - Days a caller's draft is kept (7 unless given, 0: none).",
     apply_draft_days},
    // The kit's: the most minutes any caller may spend in the editor, set once for every run.
    {"MAXTIME", one, also_file, dash, "", nullptr, 0, 1440},
};

// Whole names only, without regard to ASCII case: "rows" matches "ROWS", "ROW" does not.
bool same_name(std::string_view text, std::string_view name)
{
    if (text.size() != name.size())
        return false;
    for (size_t index = 0; index < name.size(); ++index) {
        char character = text[index];
        if (character >= 'a' && character <= 'z')
            character = static_cast<char>(character - 'a' + 'A');
        if (character != name[index])
            return false;
    }
    return true;
}

// The door's entry for a command-line argument; null for the kit's own options and the rest.
const DoorOption* option_of(std::string_view argument)
{
    // An empty argument has no first character to test, and a lone "-" has no name after it.
    if (argument.size() < 2)
        return nullptr;
    const bool dash_or_slash = argument[0] == '-' || argument[0] == '/';
    for (const DoorOption& option : option_table) {
        // An entry with OptionLead::any accepts whatever first character stands before the name,
        // so "+MAXLINES" is found while "+ROWS" is not.
        if (option.apply == nullptr || (option.lead == dash && !dash_or_slash))
            continue;
        if (same_name(argument.substr(1), option.name))
            return &option;
    }
    return nullptr;
}

} // namespace

// The span points at a constant array that lasts as long as the program, so callers may keep it
// and pointers to its entries.
std::span<const DoorOption> door_option_table()
{
    return option_table;
}

// Takes the name without a leading dash or slash. It can return MAXTIME, whose apply is null, so
// check apply before calling it.
const DoorOption* find_door_option(std::string_view name)
{
    for (const DoorOption& option : option_table) {
        if (same_name(name, option.name))
            return &option;
    }
    return nullptr;
}

DoorOptions scan_door_options(int argc, const char* const* argv)
{
    DoorOptions options;
    for (int index = 1; index < argc; ++index) {
        // A string_view must not be built from a null pointer; a null entry becomes an empty
        // argument, which option_of turns down.
        const std::string_view argument = argv[index] != nullptr ? argv[index] : "";
        const DoorOption* option = option_of(argument);
        if (option == nullptr)
            continue;
        if (option->value == OptionValue::none) {
            option->apply(options, {});
            continue;
        }
        if (index + 1 >= argc)
            break; // the last argument: no value follows, the option is ignored
        // The next argument is the value whatever it looks like: "-F -UTF8" sets the load path to
        // "-UTF8" and leaves the charset alone.
        option->apply(options, argv[index + 1] != nullptr ? argv[index + 1] : "");
        ++index; // the value is consumed
    }
    return options;
}

// An empty value stays empty, since a slash alone would name the root directory. "node1" becomes
// "node1/", and "node1/" is unchanged.
std::string node_directory(std::string value)
{
    if (!value.empty() && value.back() != '/')
        value += '/';
    return value;
}

// Reads like atoi but with a defined result for numbers out of range: leading white space and one
// sign are taken, then digits up to the first other character. "24x" gives 24; "x", "-" and an
// empty string give 0.
int decimal_value(const std::string& text)
{
    size_t index = text.find_first_not_of(" \t\n\v\f\r");
    if (index == std::string::npos)
        return 0;
    const bool negative = text[index] == '-';
    if (text[index] == '-' || text[index] == '+')
        ++index;
    long long value = 0;
    // Capping after each digit keeps the product within long long however many digits follow. The
    // cap is one above INT_MAX so that a negated value can still reach INT_MIN.
    for (; index < text.size() && text[index] >= '0' && text[index] <= '9'; ++index)
        value = std::min<long long>(value * 10 + (text[index] - '0'),
                                    static_cast<long long>(INT_MAX) + 1);
    value = negative ? -value : value;
    // Brings a positive value at the cap back to INT_MAX: with 32-bit int, "9999999999" is held at
    // 2147483648 and returned as 2147483647.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// An option of at least 1 replaces the configured number, and a smaller one is ignored. If the
// number is still below 1, the limit is max_text_lines, which also caps every result. So 0 without
// an option gives max_text_lines.
int resolve_max_lines(int configured, const std::optional<int>& option)
{
    int lines = configured;
    if (option && *option >= 1)
        lines = *option;
    if (lines < 1)
        lines = max_text_lines;
    return std::min(lines, max_text_lines);
}
