#include "door/startup/startup.h"

#include "door/editor/editor_loop.h"
#include "door/main/door_commands.h"
#include "door/save/message_save.h"
#include "door/startup/program_location.h"
#include "kit/signal_watch.h"
#include "kit/tell_sysop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

StartupHost real_startup_host(const char* program_path)
{
    StartupHost host;
    host.program_path = program_path != nullptr ? program_path : "";
    if (const char* node = std::getenv("SBBSNODE"))
        host.sbbsnode = node;
    if (const char* path = std::getenv("PATH"))
        host.search_path = path;
    host.executable_path = running_executable();
    host.sleep = [](uint32_t milliseconds) {
        if (!signal_watch_triggered())
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    };
    host.ending_signal = signal_watch_triggered;
    host.start_kit = [](Kit& kit) { kit_init(kit); };
    host.run_editor = [](DoorContext& door) {
        finish_message(door, run_editor(door, door_commands()));
    };
    host.print = [](std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    };
    host.report = [](std::string_view text) { tell_sysop(text); };
    host.end_process = [](int status) { std::exit(status); };
    return host;
}

int door_main(int argc, char** argv)
{
    // First of all: a BBS may end the door with SIGTERM or SIGHUP from its first instant on, also
    // while it waits on a file another process holds, and must never find it killed with MSGTMP
    // left behind.
    signal_watch_install();
    Kit kit;
    DoorContext door(kit);
    return start_door(door, argc, argv, real_startup_host(argc > 0 ? argv[0] : nullptr));
}
