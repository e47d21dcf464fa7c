#pragma once
// The start of a door run: SCRIVLET.CFG from the program's own directory, the kit's settings and
// command line, the door's own options and SBBSNODE, the connection, the macros, the message
// header and the censor list, then the editor for the rest of the run.

#include "common/file_io.h"
#include "door/context/door_context.h"
#include "door/startup/exit_hooks.h"

#include <functional>
#include <optional>
#include <string>

// What start-up needs from the world, so that a test can run it with a scripted kit.
struct StartupHost {
    std::string program_path;            // argv[0]
    std::string search_path;             // PATH, where a program named without a directory is
    std::string executable_path;         // the running program's real file ("" when unknown)
    std::optional<std::string> sbbsnode; // the SBBSNODE environment variable, when set
    Sleeper sleep;                       // waits before the kit runs (a shared file held)
    // Whether SIGTERM or SIGHUP has come: the BBS ends the run. Looked at after each file read
    // before the kit runs (the sleeper waits no more once it has come).
    std::function<bool()> ending_signal;
    std::function<void(Kit&)> start_kit; // kit_init
    std::function<void(DoorContext&)> run_editor;
    TextPrinter print;        // standard output
    TextPrinter report;       // standard error: what the door passed over (a bad setting)
    ProcessEnder end_process; // ends the process (the no-drop-file hook)
};

// The real program's host: the environment, real waits, kit_init, the editor, stdout, exit.
StartupHost real_startup_host(const char* program_path);

// Runs the door. Returns the exit status: 1 when SCRIVLET.CFG cannot be read or a path is too
// long (the kit never starts), the errorlevel of a lost carrier when an ending signal comes
// before the kit runs, else the errorlevel of the kit's end of the run (a real kit ends the
// process inside kit_exit, so this returns only with a test kit). Every end before the editor
// removes the node's MSGTMP, as quitting does.
int start_door(DoorContext& door, int argc, char** argv, const StartupHost& host);

// The program: a kit on the real system, its door context, start_door.
int door_main(int argc, char** argv);

// The line printed before a start-up failure, naming the program.
extern const std::string startup_banner;
