#include "door/startup/startup.h"

#include "common/config_record.h"
#include "common/exact_file.h"
#include "common/file_io.h"
#include "common/version.h"
#include "door/save/censor.h"
#include "door/save/drafts.h"
#include "door/startup/command_line_help.h"
#include "door/startup/door_options.h"
#include "door/startup/door_settings.h"
#include "door/startup/kit_settings.h"
#include "door/startup/macro_file.h"
#include "door/startup/msginf.h"
#include "door/startup/program_location.h"
#include "door/startup/settings_file.h"
#include "door/startup/stale_temporaries.h"

#include <vector>

const std::string startup_banner =
    "Scrivlet " + std::string(scrivlet_version) + ", the full-screen message editor for BBS doors";

namespace
{

// More than any release's record: a longer file is converted from its first 105 bytes anyway.
constexpr long config_read_limit = 4096;

// The record of any length through the conversion scrivcfg makes: an older file is converted in
// memory and left for scrivcfg to rewrite, never read as the current record (whose sysop level
// would then be the old file's line limit or inactivity time).
bool read_config(const std::string& path, const Sleeper& sleep, ConfigRecord& record)
{
    FileHandle file = open_shared(path, FileAccess::read_binary, sleep);
    if (!file.valid())
        return false;
    std::string bytes;
    if (!file.read_all(bytes, config_read_limit))
        return false; // a directory of that name, or a failing disk: no settings to trust
    record = read_config_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()).record;
    return true;
}

// What the door passed over, for the sysop.
void report(const StartupHost& host, const std::string& problem)
{
    if (host.report)
        host.report("Scrivlet: " + problem + "\n");
}

void print_failure(const StartupHost& host, const std::string& message)
{
    host.print(std::string(startup_banner) + "\n\n" + message + "\n\n");
}

// A run that ends before the editor starts removes the node's MSGTMP, as quitting does: a BBS
// that counts the file's presence as a save (and ignores the errorlevel) would otherwise post the
// message being answered as the caller's reply.
int fail_before_editing(const StartupHost& host, const std::string& message_file,
                        const std::string& message)
{
    remove_exact(message_file);
    print_failure(host, message);
    return 1;
}

// SIGTERM or SIGHUP before the kit runs (the door waiting on a file another process holds): the
// run ends as for a caller who hangs up, MSGTMP removed as every early end removes it.
bool ended_by_signal(const StartupHost& host, const std::string& message_file)
{
    if (!host.ending_signal || !host.ending_signal())
        return false;
    remove_exact(message_file);
    return true;
}

constexpr int signal_errorlevel = door_errorlevels[kit_reason_carrier_lost];

// The arguments the kit and the door parse: the settings file's, then the command line's, as a
// vector of the kind main() gets.
struct RunArguments {
    std::vector<std::string> texts;
    std::vector<char*> pointers;
    int count() const { return static_cast<int>(texts.size()); }
    char** vector() { return pointers.data(); }
};

RunArguments arguments_of_run(const DoorSettings& settings, int argc, char** argv,
                              const StartupHost& host)
{
    const SettingsFile settings_file = read_settings_file(settings.program_dir, host.sleep);
    for (const std::string& problem : settings_file.problems)
        report(host, problem);
    RunArguments arguments;
    arguments.texts = run_arguments(settings_file, argc, argv);
    for (std::string& text : arguments.texts)
        arguments.pointers.push_back(text.data());
    arguments.pointers.push_back(nullptr);
    return arguments;
}

// The no-drop-file hook ends the process from inside kit_init: the node's MSGTMP goes first.
void install_drop_file_failure(DoorControl& control, const StartupHost& host,
                               const std::string& message_file)
{
    install_no_drop_file_hook(control, host.print,
                              [message_file, end_process = host.end_process](int status) {
                                  remove_exact(message_file);
                                  end_process(status);
                              });
}

void load_message_files(DoorContext& door)
{
    const Sleeper sleep = [&kit = door.kit](uint32_t milliseconds) {
        kit_sleep(kit, milliseconds);
    };
    if (door.settings.local_mode)
        door.macros = load_macro_file(door.settings.external_dir, sleep);
    door.header = read_msginf(door.settings.node_dir, sleep);
    if (!door.header.private_message)
        door.censor = load_censor_list(door.settings.external_dir, sleep);
}

// The editor returns only once the kit has ended the run (a test kit); should it ever come back
// otherwise, the run still ends through the kit.
int finish_run(DoorContext& door)
{
    if (!kit_ended(door.kit))
        kit_exit(door.kit, door_errorlevels[kit_reason_no_kit_exit], 0);
    remove_hooks(door.kit.door_control);
    return kit_exit_status(door.kit);
}

} // namespace

int start_door(DoorContext& door, int argc, char** argv, const StartupHost& host)
{
    Kit& kit = door.kit;
    DoorControl& control = kit.door_control;
    door.random = kit_system(kit).random;
    door.wall_clock = kit_system(kit).wall_clock;
    control.command_line_help = command_line_help_text();
    door.settings.program_dir =
        program_directory(host.program_path, host.search_path, host.executable_path);
    ConfigRecord record;
    const bool config_read =
        read_config(door.settings.program_dir + "SCRIVLET.CFG", host.sleep, record);
    if (!config_read || (host.ending_signal && host.ending_signal())) {
        // The settings file's options are unknown yet: the command line's say where MSGTMP is.
        const std::string message_file =
            node_message_file(scan_door_options(argc, argv), host.sbbsnode);
        if (ended_by_signal(host, message_file)) // while SCRIVLET.CFG was held
            return signal_errorlevel;
        return fail_before_editing(host, message_file, "Could not find SCRIVLET.CFG!");
    }
    apply_config(record, door.settings);
    control.program_name = "Scrivlet";
    control.program_version = "Version 3.01";
    RunArguments arguments = arguments_of_run(door.settings, argc, argv, host);
    const DoorOptions options = scan_door_options(arguments.count(), arguments.vector());
    const std::string message_file = node_message_file(options, host.sbbsnode);
    if (ended_by_signal(host, message_file)) // while SCRIVLET.INI was held
        return signal_errorlevel;
    if (const std::string problem = rows_option_problem(options); !problem.empty())
        report(host, problem);
    if (kit_help_requested(arguments.count(), arguments.vector()))
        remove_exact(message_file); // the kit prints the help and ends the process
    kit_parse_command_line(kit, arguments.count(), arguments.vector());
    if (kit_ended(kit))
        return kit_exit_status(kit);
    settle_run_paths(door.settings, control, options, host.sbbsnode);
    if (const std::string problem = path_length_problem(door.settings, control); !problem.empty())
        return fail_before_editing(host, message_file, problem);
    if (const std::string problem = prepare_draft_directory(door.settings, door.now());
        !problem.empty() && host.report)
        host.report("Scrivlet: no drafts are kept: " + problem + "\n");
    install_drop_file_failure(control, host, message_file);
    // Until the door's own hooks are set: a run the kit ends while it starts (a signal while the
    // drop file is held) removes MSGTMP too.
    control.before_exit_hook = [message_file] { remove_exact(message_file); };
    prepare_kit(door);
    host.start_kit(kit);
    if (kit_ended(kit)) {
        remove_exact(message_file);
        return kit_exit_status(kit);
    }
    finish_kit_setup(door);
    start_keeping_drafts(door);
    remove_stale_save_temporaries(door.settings, door.now());
    load_message_files(door);
    host.run_editor(door);
    return finish_run(door);
}
