#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

#include <sys/ioctl.h>

DoorSession::DoorSession(const LaunchOptions& options, int rows, int columns, bool utf8)
    : door_(options), link_(options.link), terminal_(rows, columns, utf8)
{
}

bool DoorSession::wait_until(const std::function<bool()>& shown, std::chrono::milliseconds limit)
{
    return door_.read_until(
        [&](const std::string& output) {
            terminal_.feed(std::string_view(output).substr(fed_));
            fed_ = output.size();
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
    terminal_.resize(rows, columns);
    if (link_ == Link::pty) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        ioctl(door_.control_fd(), TIOCSWINSZ, &size);
    } else if (link_ == Link::socket) {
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

bool DoorSession::step(std::string_view keys, const std::string& text, std::chrono::milliseconds limit)
{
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
