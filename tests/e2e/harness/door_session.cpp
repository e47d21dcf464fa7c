/*
 * Plays the caller at the other end of a running door. The process's output collects in one
 * growing string, and fed_ marks how much of it the emulated terminal has already been given, so
 * both wait_until and settle feed only the new tail and then move the mark. The waits for a text,
 * a row or the cursor are all conditions handed to wait_until, while settle watches the process
 * itself and needs no expected text.
 */
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

DoorSession::DoorSession(const LaunchOptions& options, int rows, int columns, bool utf8)
    : door_(options), link_(options.link), terminal_(rows, columns, utf8)
{
}

bool DoorSession::wait_until(const std::function<bool()>& shown, std::chrono::milliseconds limit)
{
    return door_.read_until(
        [&](const std::string& output) {
            // The condition runs before the first read and again after the deadline, so text
            // already on the screen succeeds at once and late output still counts.
            terminal_.feed(std::string_view(output).substr(fed_));
            fed_ = output.size();
            // The terminal's replies to queries in the output go back to the program, which may be
            // waiting for them before it draws on.
            if (const std::string answers = terminal_.take_answers(); !answers.empty())
                door_.send(answers);
            return shown();
        },
        limit);
}

bool DoorSession::wait_for(const std::string& text, std::chrono::milliseconds limit)
{
    const bool shown = wait_until([&] { return terminal_.contains(text); }, limit);
    if (!shown)
        ADD_FAILURE() << "no \"" << text << "\" on the screen:\n" << terminal_.screen_text();
    return shown;
}

bool DoorSession::wait_for_row(int row, const std::string& text, std::chrono::milliseconds limit)
{
    const bool shown =
        wait_until([&] { return terminal_.row(row).find(text) != std::string::npos; }, limit);
    if (!shown)
        ADD_FAILURE() << "no \"" << text << "\" on row " << row << ":\n" << terminal_.screen_text();
    return shown;
}

bool DoorSession::wait_for_cursor(int row, int column, std::chrono::milliseconds limit)
{
    const bool there = wait_until(
        [&] { return terminal_.cursor_row() == row && terminal_.cursor_column() == column; }, limit);
    if (!there)
        ADD_FAILURE() << "the cursor is at " << terminal_.cursor_row() << ","
                      << terminal_.cursor_column() << ", not " << row << "," << column << ":\n"
                      << terminal_.screen_text();
    return there;
}

void DoorSession::resize(int rows, int columns)
{
    // The emulated terminal changes first, so whatever the door redraws in response lands on a
    // screen of the new size.
    terminal_.resize(rows, columns);
    if (link_ == Link::pty) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        ioctl(door_.control_fd(), TIOCSWINSZ, &size);
    } else if (link_ == Link::socket) {
        // Telnet's IAC SB NAWS, then width and height as two bytes each, high byte first, then IAC
        // SE. For 80 columns and 25 rows the middle is 00 50 00 19; a width of 255 goes out as 00
        // FF FF.
        std::string report = "\xff\xfa\x1f";
        for (const int value : {columns, rows}) {
            for (const int byte : {value >> 8, value & 0xFF}) {
                report += static_cast<char>(byte);
                if (byte == 0xFF)
                    report += static_cast<char>(byte); // doubled inside a subnegotiation
            }
        }
        report += "\xff\xf0";
        door_.send(report);
    }
}

namespace {

// The process sleeps (it waits for input, or in a timed wait of its own).
bool sleeping(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The state letter follows the program name, as in "42 (door) S". The name may itself hold
    // parentheses, so the last one is searched for.
    const size_t name_end = text.rfind(')');
    return name_end != std::string::npos && text.size() > name_end + 2 && text[name_end + 2] == 'S';
}

// Bytes waiting to be read on a descriptor; -1 when that cannot be told.
int waiting_bytes(int fd)
{
    int count = 0;
    return ioctl(fd, FIONREAD, &count) == 0 ? count : -1;
}

// The bytes sent to the program that it has not read yet: in the pipe, or in the pseudo-terminal's
// input queue (seen from its terminal side); -1 when that cannot be told (a socket).
int input_waiting(const DoorProcess& door, Link link)
{
    if (link == Link::pipes)
        return waiting_bytes(door.control_fd());
    if (link != Link::pty)
        return -1;
    const char* name = ptsname(door.control_fd());
    if (name == nullptr)
        return -1;
    // O_NOCTTY keeps the terminal from becoming the test's own controlling terminal.
    const int terminal = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (terminal < 0)
        return -1;
    const int count = waiting_bytes(terminal);
    close(terminal);
    return count;
}

} // namespace

bool DoorSession::settle(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int quiet = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        // An unknown count of -1 is not 0, so over a socket this is never idle and settle runs to
        // its limit and fails.
        const bool idle = input_waiting(door_, link_) == 0 &&
                          waiting_bytes(door_.output_fd()) == 0 && sleeping(door_.pid());
        quiet = idle ? quiet + 1 : 0;
        // Twice in a row, a millisecond apart: the door is not between its read and its work.
        if (quiet == 2)
            return true;
        // This read also supplies the millisecond between two checks.
        while (door_.read_waiting(std::chrono::milliseconds(1))) {
        }
        terminal_.feed(std::string_view(door_.output()).substr(fed_));
        fed_ = door_.output().size();
    }
    ADD_FAILURE() << "the door did not settle:\n" << terminal_.screen_text();
    return false;
}

bool DoorSession::step(std::string_view keys, const std::string& text, std::chrono::milliseconds limit)
{
    // The text should not be on the screen before the keys go out, or the wait ends before the
    // door has acted on them.
    door_.send(keys);
    return wait_for(text, limit);
}

int DoorSession::save(std::chrono::milliseconds limit)
{
    if (!step("\x0f", " Save message and quit? ", limit))
        return -1;
    door_.send("y");
    return door_.wait(limit);
}
