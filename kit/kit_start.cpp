// kit_init: the drop file, the connection it names, the signals.
#include "kit/kit_state.h"

#include "common/terminal_mode.h"
#include "common/utf8_locale.h"
#include "kit/charset_probe.h"
#include "kit/connections.h"
#include "kit/signal_watch.h"
#include "kit/sysop_terminal.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool is_socket(long fd)
{
    struct stat info {};
    return fd >= 0 && fd <= 65535 && fstat(static_cast<int>(fd), &info) == 0 &&
           S_ISSOCK(info.st_mode);
}

bool stdin_is_terminal_or_pipe()
{
    struct stat info {};
    return isatty(STDIN_FILENO) || (fstat(STDIN_FILENO, &info) == 0 && S_ISFIFO(info.st_mode));
}

enum class RemoteLink { stdio, socket, terminal };

// DOOR32.SYS names the connection: comm type 2 a socket (else stdio); comm type 0 stdio when
// standard input is a terminal or a pipe, else the socket of line 2 if it is one; comm type 1
// an inherited serial terminal when line 2 is one. Every other drop file: standard I/O.
RemoteLink remote_link(const DropFileData& data)
{
    if (data.format != DropFileFormat::door32_sys)
        return RemoteLink::stdio;
    long handle = data.comm_handle;
    if (data.comm_type == 2 && is_socket(handle))
        return RemoteLink::socket;
    if (data.comm_type == 0 && !stdin_is_terminal_or_pipe() && is_socket(handle))
        return RemoteLink::socket;
    if (data.comm_type == 1 && handle > STDERR_FILENO && handle <= 65535 &&
        isatty(static_cast<int>(handle)))
        return RemoteLink::terminal;
    return RemoteLink::stdio;
}

// The caller's window as the terminal on fd has it; nothing known when fd is no terminal.
void measure_window(Kit& kit, int fd)
{
    WindowSize size;
    if (!terminal_window_size(fd, size))
        return;
    kit.door_control.window_rows = size.rows;
    kit.door_control.window_columns = size.columns;
}

std::unique_ptr<KitConnection> remote_connection(Kit& kit, const DropFileData& data,
                                                 RemoteLink link)
{
    const int handle = static_cast<int>(data.comm_handle);
    switch (link) {
    case RemoteLink::socket: return make_socket_connection(handle);
    case RemoteLink::terminal:
        measure_window(kit, handle);
        return make_terminal_connection(handle);
    case RemoteLink::stdio: break;
    }
    // A BBS that bridges its caller through a pseudo-terminal sizes it to the caller's screen
    // (or to its own fixed size): either way no more rows than it has reach the caller.
    measure_window(kit, STDIN_FILENO);
    return make_stdio_connection();
}

void start_local(Kit& kit)
{
    measure_window(kit, STDIN_FILENO);
    measure_window(kit, STDOUT_FILENO);
    // A terminal in a UTF-8 locale shows the door's CP437 as UTF-8 and types UTF-8 (unless the
    // sysop said which it is).
    const CharsetChoice choice = kit.door_control.charset_choice;
    const bool utf8 =
        choice == CharsetChoice::detect ? locale_is_utf8() : choice == CharsetChoice::utf8;
    kit_init_with_connection(kit, make_local_terminal_connection(), true);
    kit_set_caller_charset(kit, utf8 ? CallerCharset::utf8 : CallerCharset::cp437);
    // Without UTF-8 a terminal's Meta key sets the eighth bit: Meta-j is Alt-J. The terminal's
    // erase key (DEL on xterm, tmux and the Linux console) is the sysop's Backspace.
    KeyDecoderOptions options{true, !utf8};
    options.erase_character = terminal_erase_character(STDIN_FILENO);
    kit.state().decoder.set_options(options);
}

void start_remote(Kit& kit, const DropFileData& data)
{
    const RemoteLink link = remote_link(data);
    kit_init_with_connection(kit, remote_connection(kit, data, link), false);
    kit_settle_charset(kit, link == RemoteLink::stdio);
}

void no_drop_file(Kit& kit)
{
    KitState& state = kit.state();
    if (kit.door_control.no_drop_file_hook) {
        kit.door_control.no_drop_file_hook(); // ends the process
    } else {
        std::printf("%s: no drop file found (%s).\n", kit.door_control.program_name.c_str(),
                    kit.door_control.drop_file_path.c_str());
        std::fflush(stdout);
    }
    state.exit_status = 1;
    state.ended = true;
    if (state.system.exit_process)
        state.system.exit_process(1);
}

void apply_time_cap(Kit& kit)
{
    DoorControl& control = kit.door_control;
    if (control.max_time_minutes > 0 && control.minutes_left > control.max_time_minutes) {
        kit.state().minutes_withheld = control.minutes_left - control.max_time_minutes;
        control.minutes_left = control.max_time_minutes;
    }
}

} // namespace

void kit_init(Kit& kit)
{
    if (kit_ended(kit))
        return;
    signal_watch_install();
    DoorControl& control = kit.door_control;
    if (control.force_local || (control.disable_flags & kit_disable_drop_file)) {
        // A run without a drop file is the sysop at the local keyboard: user record 1.
        control.baud_rate = 0;
        if (control.user_number < 1)
            control.user_number = 1;
        apply_time_cap(kit);
        start_local(kit);
        return;
    }
    const bool loaded = kit_load_drop_file(kit);
    // SIGTERM or SIGHUP while the drop file was held by another process (its retries then give
    // up at once): the BBS is ending the run before it began, as a caller who hangs up.
    if (signal_watch_triggered()) {
        kit_exit(kit, kit_reason_errorlevel(kit, kit_reason_carrier_lost), 0);
        return;
    }
    if (!loaded) {
        no_drop_file(kit);
        return;
    }
    apply_time_cap(kit);
    // A speed of 0 is the sysop only on the terminal the door was started from (see
    // sysop_terminal.h); anywhere else it is a caller of unknown speed.
    if (control.baud_rate == 0 && is_sysop_terminal(current_terminal_facts()))
        start_local(kit);
    else
        start_remote(kit, kit.state().drop_file->data);
}
