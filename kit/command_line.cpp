// kit_parse_command_line: the kit's options, with "-" or "/" and in any case. The door's own
// options (-F, -O, -MAXLINES) with their values, and anything unknown, are left for the door.
#include "kit/command_line.h"

#include "kit/kit_state.h"
#include "kit/text_values.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

// What an option means, whatever its spelling: several names in the table below lead to one value.
// door_option marks those that are recognised only so that their value can be stepped over.
enum class Option {
    none,
    local,
    drop_file,
    node,
    bps,
    port,
    address,
    irq,
    no_fossil,
    no_fifo,
    max_time,
    silent,
    bbs_name,
    user_name,
    time_left,
    security,
    location,
    help,
    door_option,
};

struct OptionName {
    std::string_view name;
    Option option;
    // The next argument belongs to this option and is consumed with it.
    bool has_value;
};

constexpr OptionName option_names[] = {
    {"L", Option::local, false},
    {"LOCAL", Option::local, false},
    {"D", Option::drop_file, true},
    {"DROPFILE", Option::drop_file, true},
    {"N", Option::node, true},
    {"NODE", Option::node, true},
    {"B", Option::bps, true},
    {"BPS", Option::bps, true},
    {"P", Option::port, true},
    {"PORT", Option::port, true},
    {"ADDRESS", Option::address, true},
    {"IRQ", Option::irq, true},
    {"NOFOSSIL", Option::no_fossil, false},
    {"NOFIFO", Option::no_fifo, false},
    {"MAXTIME", Option::max_time, true},
    {"SILENT", Option::silent, false},
    {"BBSNAME", Option::bbs_name, true},
    {"USERNAME", Option::user_name, true},
    {"TIMELEFT", Option::time_left, true},
    {"SECURITY", Option::security, true},
    {"LOCATION", Option::location, true},
    {"?", Option::help, false},
    {"H", Option::help, false},
    {"HELP", Option::help, false},
    {"F", Option::door_option, true},
    {"O", Option::door_option, true},
};

// Returns an entry with static storage, or null for an argument that is no option. The whole name
// must match, so "-N5" is unknown while "-N" followed by "5" is the node.
const OptionName* find_option(std::string_view argument)
{
    // The door's -MAXLINES may start with any character; every other option with - or /.
    if (argument.size() > 1 && equals_ignoring_case(argument.substr(1), "MAXLINES")) {
        // Static because its address is returned.
        static constexpr OptionName max_lines{"MAXLINES", Option::door_option, true};
        return &max_lines;
    }
    // A lone "-" or "/" has no name to look up.
    if (argument.size() < 2 || (argument[0] != '-' && argument[0] != '/'))
        return nullptr;
    for (const auto& entry : option_names)
        if (equals_ignoring_case(argument.substr(1), entry.name))
            return &entry;
    return nullptr;
}

// Prints the door's name, version and help text, then ends the run with status 1.
void print_help(Kit& kit)
{
    const DoorControl& control = kit.door_control;
    std::printf("%s %s\n", control.program_name.c_str(), control.program_version.c_str());
    std::fputs(control.command_line_help.c_str(), stdout);
    std::fputs("\n", stdout);
    // Flushed before exit_process, which may end the process without writing out what stdout still
    // buffers.
    std::fflush(stdout);
    KitState& state = kit.state();
    // The state is set before the call, so the run counts as ended even when exit_process is not
    // set or returns.
    state.exit_status = 1;
    state.ended = true;
    if (state.system.exit_process)
        state.system.exit_process(1);
}

// Limits the value while it is still a long; casting first could change a large number before the
// limits apply.
int clamped(long value, long low, long high)
{
    return static_cast<int>(std::clamp(value, low, high));
}

// Stores a numeric option and marks it as given. The maximum time has no mark to set. Options that
// are not numeric fall through to the default and change nothing.
void apply_number(Kit& kit, Option option, long number)
{
    DoorControl& control = kit.door_control;
    CommandLineOverrides& given = kit.state().overrides;
    switch (option) {
    case Option::node:
        // Out of range values are pulled in, not refused: 0 becomes node 1 and 20000 becomes 9999.
        control.node_number = clamped(number, 1, 9999);
        given.node = true;
        break;
    case Option::bps:
        control.baud_rate = std::max(0L, number);
        given.baud = true;
        break;
    case Option::max_time: control.max_time_minutes = clamped(number, 0, 1440); break;
    case Option::time_left:
        control.minutes_left = clamped(number, 0, 1440);
        given.time_left = true;
        break;
    case Option::security:
        control.user_security = static_cast<unsigned>(clamped(number, 0, 65535));
        given.security = true;
        break;
    default: break;
    }
}

// A number option without digits is ignored. Of the text options only -D means something to the
// kit: the serial hardware (-P, -ADDRESS, -IRQ), the names of the BBS, the caller and the place
// (-BBSNAME, -USERNAME, -LOCATION) and -SILENT are taken and have no use here, since the kit
// drives no serial line and shows no status line.
void apply_value(Kit& kit, Option option, std::string_view value)
{
    long number = 0;
    if (leading_number(value, number))
        apply_number(kit, option, number);
    if (option == Option::drop_file)
        kit.door_control.drop_file_path = std::string(value);
}

} // namespace

bool kit_help_requested(int argc, const char* const* argv)
{
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        const OptionName* entry = find_option(argv[i]);
        if (entry != nullptr && entry->option == Option::help)
            return true;
        if (entry != nullptr && entry->has_value)
            ++i; // its value, whatever it looks like
    }
    return false;
}

void kit_parse_command_line(Kit& kit, int argc, char** argv)
{
    for (int i = 1; i < argc && !kit_ended(kit); ++i) {
        if (argv[i] == nullptr)
            break;
        const OptionName* entry = find_option(argv[i]);
        if (entry == nullptr)
            continue;
        if (entry->option == Option::help) {
            print_help(kit);
            return;
        }
        if (entry->option == Option::local)
            kit.door_control.force_local = true;
        if (!entry->has_value)
            continue;
        if (i + 1 >= argc || argv[i + 1] == nullptr)
            break; // an option without its value is ignored
        apply_value(kit, entry->option, argv[++i]);
    }
}
