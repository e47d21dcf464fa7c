/*
 * Joins the process and the terminal: wait_for() feeds the output read from the door to the screen
 * and then searches the screen for the text.
 */
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

DoorSession::DoorSession(const LaunchOptions& options, int rows, int columns, bool utf8)
    : door_(options), terminal_(rows, columns, utf8)
{
}

bool DoorSession::wait_for(const std::string& text, std::chrono::milliseconds limit)
{
    const bool shown = door_.read_until(
        [&](const std::string& output) {
            // output is everything since the start; fed_ marks what the terminal has had, so no
            // byte is drawn twice.
            terminal_.feed(std::string_view(output).substr(fed_));
            fed_ = output.size();
            return terminal_.contains(text);
        },
        limit);
    if (!shown)
        ADD_FAILURE() << "no \"" << text << "\" on the screen:\n" << terminal_.screen_text();
    return shown;
}

bool DoorSession::step(std::string_view keys, const std::string& text, std::chrono::milliseconds limit)
{
    door_.send(keys);
    // A text already on the screen ends the wait at once.
    return wait_for(text, limit);
}

int DoorSession::save(std::chrono::milliseconds limit)
{
    if (!step("\x0f", " Save message and quit? ", limit))
        return -1;
    door_.send("y");
    return door_.wait(limit);
}
