/*
 * Takes the door from its configuration record to its exit status. start_door fills the settings
 * and the kit's control data, lets the kit parse the command line, applies the door's own options,
 * then starts the kit, loads the message's files and runs the editor. The kit can end the run
 * while parsing or starting, so its state is checked after both. Failures found before the kit
 * starts are printed through the host and give status 1.
 */
#include "door/lifecycle/startup.h"

#include "common/config_record.h"
#include "common/file_io.h"
#include "door/lifecycle/censor.h"
#include "door/lifecycle/command_line_help.h"
#include "door/lifecycle/door_options.h"
#include "door/lifecycle/door_settings.h"
#include "door/lifecycle/kit_settings.h"
#include "door/lifecycle/macro_file.h"
#include "door/lifecycle/msginf.h"
#include "door/lifecycle/program_location.h"
#include "kit/kit_state.h"

const char* const startup_banner = "Scrivlet 3.05, the full-screen message editor for BBS doors";

namespace
{

// A record shorter than 106 bytes leaves the rest zero; a longer file is read only this far.
bool read_config(const std::string& path, const Sleeper& sleep, ConfigRecord& record)
{
    FileHandle file = open_shared(path, FileAccess::read_binary, sleep);
    if (!file.valid())
        return false;
    uint8_t bytes[config_record_size] = {};
    long stored = 0;
    // A read may give fewer bytes than asked for, so it is repeated until the record is full or
    // nothing more comes: after 60 of 106 bytes the next call asks for 46, placed at offset 60.
    while (stored < config_record_size) {
        const long count = file.read(bytes + stored, config_record_size - stored);
        if (count <= 0)
            break;
        stored += count;
    }
    record = decode_config(bytes, static_cast<size_t>(stored));
    return true;
}

void print_failure(const StartupHost& host, const std::string& message)
{
    host.print(std::string(startup_banner) + "\n\n" + message + "\n\n");
}

void load_message_files(DoorContext& door)
{
    // These files are loaded after the kit has started, so waiting goes through the kit;
    // read_config runs before that and takes the host's sleeper.
    const Sleeper sleep = [&kit = door.kit](uint32_t milliseconds) {
        kit_sleep(kit, milliseconds);
    };
    if (door.settings.local_mode)
        door.macros = load_macro_file(door.settings.external_dir, sleep);
    // The header must be read before the censor list, since it tells whether the message is
    // private; for a private one no list is loaded.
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
    // Both names refer into door, so what is set through them is seen by the later calls that get
    // only door or kit.
    Kit& kit = door.kit;
    DoorControl& control = kit.door_control;
    door.random = kit.state().system.random;
    door.wall_clock = kit.state().system.wall_clock;
    // The help text has to be in place before the kit parses the command line, because the kit
    // prints it.
    control.command_line_help = command_line_help_text() + added_options_help_text();
    door.settings.program_dir = program_directory(host.program_path);
    ConfigRecord record;
    if (!read_config(door.settings.program_dir + "SCRIVLET.CFG", host.sleep, record)) {
        print_failure(host, "Could not find SCRIVLET.CFG!");
        return 1;
    }
    apply_config(record, door.settings, control);
    control.program_name = "Scrivlet";
    control.program_version = "Version 3.01";
    kit_parse_command_line(kit, argc, argv);
    if (kit_ended(kit))
        return kit_exit_status(kit);
    const DoorOptions options = scan_door_options(argc, argv);
    settle_run_paths(door.settings, control, options, host.sbbsnode);
    door.settings.smart_spell = options.smart_spell;
    // The paths are checked only once the record, the command line and the options have settled
    // them; an empty text means no problem.
    if (const std::string problem = path_length_problem(door.settings, control); !problem.empty()) {
        print_failure(host, problem);
        return 1;
    }
    install_no_drop_file_hook(control, host.print, host.end_process);
    prepare_kit(door);
    host.start_kit(kit);
    if (kit_ended(kit))
        return kit_exit_status(kit);
    finish_kit_setup(door);
    load_message_files(door);
    host.run_editor(door);
    return finish_run(door);
}
