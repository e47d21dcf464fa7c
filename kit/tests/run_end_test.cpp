// How a run ends outside the door's own kit_exit: the ending signals, a caller who closes the
// line, a caller who stops reading, a process that exits without kit_exit. Each runs in a child
// process, so that signal handlers and terminal settings stay out of the test runner.
#include "kit/connections.h"
#include "kit/kit.h"
#include "kit/signal_watch.h"

#include "common/tests/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Waits up to the limit for the child; its exit status, or -1.
int wait_for(pid_t child, std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

// The child's kit: the real clock, an exit that skips the test runner's own exit handlers.
KitSystem child_system()
{
    KitSystem system = kit_real_system();
    system.exit_process = [](int status) { _exit(status); };
    return system;
}

// Reads until the text has come, the other side closes or the time runs out.
bool read_until(int fd, const std::string& wanted, std::chrono::milliseconds limit)
{
    std::string text;
    char buffer[256];
    pollfd wait{fd, POLLIN, 0};
    while (text.find(wanted) == std::string::npos &&
           poll(&wait, 1, static_cast<int>(limit.count())) > 0) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
    }
    return text.find(wanted) != std::string::npos;
}

// A pseudo-terminal whose other end becomes the child's standard input and output.
struct Pty {
    Pty()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && (grantpt(master) != 0 || unlockpt(master) != 0)) {
            close(master);
            master = -1;
        }
        if (master >= 0)
            slave_name = ptsname(master);
    }
    ~Pty()
    {
        if (master >= 0)
            close(master);
    }
    void become_standard_io() const
    {
        int slave = open(slave_name.c_str(), O_RDWR);
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
    }
    // The terminal's settings as the slave side has them now.
    termios settings() const
    {
        termios now{};
        int slave = open(slave_name.c_str(), O_RDWR | O_NOCTTY);
        tcgetattr(slave, &now);
        close(slave);
        return now;
    }
    int master = -1;
    std::string slave_name;
};

TEST(Signals, SigtermEndsTheRunLikeAHangUpAndRestoresTheTerminal)
{
    Pty pty;
    ASSERT_GE(pty.master, 0);
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        pty.become_standard_io();
        Kit kit(child_system());
        kit.door_control.errorlevels = {1, 1, 0, 1, 2, 2, 1, 1};
        kit.door_control.disable_flags = kit_disable_drop_file;
        kit.door_control.before_exit_hook = [&] { kit_put_string(kit, "BYE"); };
        kit_init(kit); // a local run on the pty
        kit_put_string(kit, "READY");
        for (;;)
            kit_get_key(kit, true);
    }
    ASSERT_TRUE(read_until(pty.master, "READY", std::chrono::milliseconds(2000)));
    termios raw{};
    tcgetattr(pty.master, &raw);
    EXPECT_FALSE(raw.c_lflag & ICANON);
    kill(child, SIGTERM);
    int status = wait_for(child, std::chrono::milliseconds(1500));
    EXPECT_EQ(status, 0); // the lost-carrier entry of the table
    EXPECT_TRUE(read_until(pty.master, "BYE", std::chrono::milliseconds(200)));
    const termios after = pty.settings();
    EXPECT_TRUE(after.c_lflag & ICANON);
    EXPECT_TRUE(after.c_lflag & ECHO);
}

TEST(Signals, SighupOnASocketCallerEndsEvenWhenCarrierIsIgnored)
{
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pair[0]);
        Kit kit(child_system());
        kit.door_control.disable_flags = kit_disable_carrier;
        signal_watch_install(); // kit_init's part
        kit_init_with_connection(kit, make_socket_connection(pair[1]), false);
        kit.door_control.inactivity_seconds = 0;
        kit_put_string(kit, "READY");
        for (;;)
            kit_sleep(kit, 100);
    }
    close(pair[1]);
    ASSERT_TRUE(read_until(pair[0], "READY", std::chrono::milliseconds(2000)));
    kill(child, SIGHUP);
    EXPECT_EQ(wait_for(child, std::chrono::milliseconds(1500)), 2); // the kit's own entry
    close(pair[0]);
}

TEST(Signals, ExitWithoutTheKitStillRestoresTheTerminal)
{
    Pty pty;
    ASSERT_GE(pty.master, 0);
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        pty.become_standard_io();
        static Kit* kit = new Kit(child_system()); // never destroyed: only the exit handler is left
        kit->door_control.force_local = true;
        kit_init(*kit);
        kit_put_string(*kit, "READY");
        kit_flush_output(*kit);
        std::exit(3);
    }
    ASSERT_TRUE(read_until(pty.master, "READY", std::chrono::milliseconds(2000)));
    EXPECT_EQ(wait_for(child, std::chrono::milliseconds(1500)), 3);
    EXPECT_TRUE(pty.settings().c_lflag & ECHO);
}

TEST(Signals, CallerClosingTheSocketIsALostCarrier)
{
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pair[0]);
        Kit kit(child_system());
        kit.door_control.errorlevels = {1, 1, 0, 1, 2, 2, 1, 1};
        kit_init_with_connection(kit, make_socket_connection(pair[1]), false);
        for (;;)
            kit_get_key(kit, true);
    }
    close(pair[1]);
    const char keys[] = "ab\xff\xfb\x01";
    ASSERT_EQ(write(pair[0], keys, 5), 5);
    close(pair[0]);
    EXPECT_EQ(wait_for(child, std::chrono::milliseconds(1500)), 0);
}

// A caller who stops reading: the child's kit writes screen after screen into a line nobody reads.
// The kit must still notice the ending signals and the end of the caller's time.
enum class Line { pipes, socket, pty };

struct StalledLine {
    explicit StalledLine(Line kind) : line(kind)
    {
        if (line == Line::pipes) {
            int in[2], out[2];
            if (pipe(in) != 0 || pipe(out) != 0)
                return;
            door_in = in[0];
            keys = in[1];
            door_out = out[1];
            screen = out[0];
        } else if (line == Line::socket) {
            int pair[2];
            if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
                return;
            screen = keys = pair[0];
            door_out = door_in = pair[1];
        } else if (pty.master >= 0) {
            screen = keys = pty.master;
        }
    }
    // In the child: the door's end becomes standard input and output (the socket stays apart,
    // as DOOR32.SYS hands it over); the caller's end is closed.
    std::unique_ptr<KitConnection> door_connection()
    {
        if (line == Line::pty) {
            pty.become_standard_io();
            return make_stdio_connection();
        }
        if (screen != keys)
            close(keys);
        close(screen);
        if (line == Line::socket)
            return make_socket_connection(door_out);
        dup2(door_in, STDIN_FILENO);
        dup2(door_out, STDOUT_FILENO);
        return make_stdio_connection();
    }
    // In the parent: the door's ends go.
    void close_door_side()
    {
        if (line == Line::pty)
            return;
        close(door_out);
        if (door_in != door_out)
            close(door_in);
    }
    Line line;
    Pty pty;
    int door_in = -1, door_out = -1, keys = -1, screen = -1;
};

// Waits until the child, which never reads and never sleeps, has been asleep for a while: it is
// waiting for room on the line.
bool wait_until_stalled(pid_t child)
{
    const std::string stat_path = "/proc/" + std::to_string(child) + "/stat";
    int asleep = 0;
    for (int round = 0; round < 500 && asleep < 5; ++round) {
        usleep(20000);
        std::string stat = read_bytes(stat_path);
        const size_t end_of_name = stat.rfind(')');
        if (end_of_name == std::string::npos || end_of_name + 2 >= stat.size())
            return false;
        asleep = stat[end_of_name + 2] == 'S' ? asleep + 1 : 0;
    }
    return asleep >= 5;
}

// The child's part: a remote run that draws screens of new text for ever; it ends only through
// the kit.
[[noreturn]] void draw_for_ever(Kit& kit)
{
    for (char letter = 'a';; letter = letter == 'z' ? 'a' : static_cast<char>(letter + 1)) {
        kit_set_cursor(kit, 1, 1);
        kit_put_string(kit, std::string(1900, letter));
    }
}

TEST(StalledCaller, EndingSignalsEndAWriteNobodyTakes)
{
    for (Line line : {Line::pipes, Line::socket, Line::pty}) {
        for (int signal_number : {SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(line)) + " " + strsignal(signal_number));
            StalledLine stalled(line);
            ASSERT_GE(stalled.screen, 0);
            std::fflush(nullptr);
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                Kit kit(child_system());
                kit.door_control.errorlevels = {1, 1, 0, 1, 2, 2, 1, 1};
                signal_watch_install(); // kit_init's part
                kit_init_with_connection(kit, stalled.door_connection(), false);
                kit.door_control.inactivity_seconds = 0;
                draw_for_ever(kit);
            }
            stalled.close_door_side();
            ASSERT_TRUE(wait_until_stalled(child));
            kill(child, signal_number);
            EXPECT_EQ(wait_for(child, std::chrono::milliseconds(1000)), 0);
        }
    }
}

// -MAXTIME gives the caller one minute, on a clock that runs a minute a second: the stalled write
// ends when the minute is over, as a lost carrier.
TEST(StalledCaller, TheEndOfTheCallersTimeEndsAWriteNobodyTakes)
{
    TempDir dir;
    std::string door_sys = "COM1:\r\n38400\r\n";
    for (int line = 3; line <= 20; ++line)
        door_sys += (line == 19 ? "30" : line == 18 ? "1800" : "") + std::string("\r\n");
    for (Line line : {Line::pipes, Line::pty}) {
        SCOPED_TRACE(static_cast<int>(line));
        write_bytes(dir / "DOOR.SYS", door_sys);
        StalledLine stalled(line);
        ASSERT_GE(stalled.screen, 0);
        std::fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KitSystem system = child_system();
            auto real_clock = system.monotonic_ms;
            system.monotonic_ms = [real_clock] { return real_clock() * 60; };
            Kit kit(system);
            kit.door_control.errorlevels = {1, 1, 0, 1, 2, 2, 1, 1};
            std::unique_ptr<KitConnection> unused = stalled.door_connection(); // stdio set up
            unused.reset();
            const std::string drop = dir / "DOOR.SYS";
            const char* argv[] = {"door", "-MAXTIME", "1", "-D", drop.c_str(), nullptr};
            kit_parse_command_line(kit, 5, const_cast<char**>(argv));
            kit_init(kit);
            kit.door_control.inactivity_seconds = 0;
            draw_for_ever(kit);
        }
        stalled.close_door_side();
        EXPECT_EQ(wait_for(child, std::chrono::milliseconds(5000)), 0);
        // The rest of the caller's time goes back to the BBS.
        EXPECT_NE(read_bytes(dir / "DOOR.SYS").find("\r\n29\r\n"), std::string::npos);
    }
}

} // namespace
