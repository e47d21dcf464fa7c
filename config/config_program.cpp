/*
 * Runs scrivcfg from its arguments to its exit status: help and unknown arguments are answered
 * first, then the terminal is checked, the configuration loaded and the editor started on it.
 * edit_on_terminal holds the terminal session around the editor, saves the record only when the
 * editor was left with ESC, and restores the terminal before it reports a failed save or ends by a
 * signal.
 */
#include "config/config_program.h"

#include "common/utf8_locale.h"
#include "config/config_editor.h"
#include "config/config_file.h"
#include "config/terminal_device.h"
#include "config/terminal_session.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

constexpr int exit_ok = 0;
constexpr int exit_failure = 1;
constexpr int exit_usage = 2;

void print(std::FILE* stream, const std::string& text)
{
    std::fputs(text.c_str(), stream);
    std::fflush(stream);
}

void sleep_for(uint32_t milliseconds)
{
    struct timespec time {};
    // tv_nsec must stay below one second: 1500 ms becomes 1 s and 500000000 ns.
    time.tv_sec = milliseconds / 1000;
    time.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    // A signal cuts nanosleep short and leaves the remaining time in its second argument, the same
    // object here, so the loop sleeps only what is left.
    while (::nanosleep(&time, &time) != 0) {
    }
}

bool is_help(const std::string& argument)
{
    return argument == "--help" || argument == "-h" || argument == "-?";
}

// Runs the editor on the terminal; the exit status.
int edit_on_terminal(ConfigRecord& record)
{
    const bool utf8 = locale_is_utf8();
    TerminalSession session;
    std::string error;
    if (!session.start(STDIN_FILENO, STDOUT_FILENO, error)) {
        print(stderr, error + "\n");
        return exit_failure;
    }
    TerminalDevice device(session, utf8);
    Toolkit toolkit(device);
    const EditorEnd end = run_config_editor(toolkit, record);
    bool saved = false;
    if (end == EditorEnd::save)
        saved = save_config(config_file_name, record, error);
    // Restored before the message about a failed save, which would otherwise land on the editor's
    // screen.
    session.restore();
    if (end == EditorEnd::stop) {
        // Ended by a signal: end the same way, now that the terminal is back as it was.
        if (const int number = session.stop_signal(); number != 0) {
            // With the default action set, raise lets the signal end the process, so that the
            // parent sees a death by signal rather than an exit status.
            std::signal(number, SIG_DFL);
            std::raise(number);
        }
        return exit_failure;
    }
    if (!saved) {
        print(stderr, "scrivcfg: the settings were not saved: " + error + "\n");
        return exit_failure;
    }
    return exit_ok;
}

} // namespace

std::string config_program_help()
{
    return "Usage: scrivcfg\n"
           "\n"
           "Edits SCRIVLET.CFG, the configuration file of the Scrivlet message editor door, in the\n"
           "current directory: the directory of external files, the sysop security level, the\n"
           "line limit, the inactivity time, the colours, the style of the status line, user\n"
           "dictionaries and the swap method. Run it in the door's directory on a terminal of at\n"
           "least 80 columns and 24 rows. ESC on the main menu saves the file and leaves.\n"
           "\n"
           "Without SCRIVLET.CFG the defaults are shown and the file is created on leaving; a\n"
           "file from an older release is converted to the current format when the program\n"
           "starts.\n";
}

int run_config_program(const std::vector<std::string>& arguments)
{
    // Help wins wherever it stands: even after an unknown argument it is printed and the status is
    // 0.
    for (const std::string& argument : arguments) {
        if (is_help(argument)) {
            print(stdout, config_program_help());
            return exit_ok;
        }
    }
    if (!arguments.empty()) {
        print(stderr, "scrivcfg: unknown argument " + arguments.front() +
                          " (scrivcfg takes none; --help tells what it does)\n");
        return exit_usage;
    }
    // The terminal is checked first, so that a run that cannot start changes no file.
    std::string error;
    if (!terminal_usable(STDIN_FILENO, STDOUT_FILENO, error)) {
        print(stderr, error + "\n");
        return exit_failure;
    }
    LoadedConfig loaded = load_config(config_file_name, sleep_for);
    // The defaults status is no failure: the editor starts from the defaults, and the file first
    // appears when they are saved.
    if (loaded.status == LoadStatus::failed) {
        print(stderr, "scrivcfg: " + loaded.error + "\n");
        return exit_failure;
    }
    return edit_on_terminal(loaded.record);
}
