#pragma once
// One caller's session with a running program: the process and the caller's terminal, with what
// the program sends fed into the terminal as it comes. A missing text is reported as a test
// failure together with the screen as it stood.

#include "tests/e2e/harness/caller_terminal.h"
#include "tests/e2e/harness/door_process.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

class DoorSession {
public:
    // The terminal has the given size; utf8 as for CallerTerminal.
    DoorSession(const LaunchOptions& options, int rows, int columns, bool utf8);

    // Reads until the screen shows the text; false (and a failure with the screen) when it does
    // not come in time.
    bool wait_for(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(5));
    // Reads until the row (1-based) holds the text.
    bool wait_for_row(int row, const std::string& text,
                      std::chrono::milliseconds limit = std::chrono::seconds(5));
    // Reads until the terminal's cursor stands at the row and column (1-based).
    bool wait_for_cursor(int row, int column,
                         std::chrono::milliseconds limit = std::chrono::seconds(5));
    // The caller's window changes size: the terminal's, and what the door hears of it on its link
    // (a pseudo-terminal's new size, which signals SIGWINCH; a telnet client's NAWS report on the
    // socket). Pipes carry no window.
    void resize(int rows, int columns);
    void clear_terminal() { terminal_.clear(); }
    // Sends the keys, then waits for a text that they bring onto the screen.
    bool step(std::string_view keys, const std::string& text,
              std::chrono::milliseconds limit = std::chrono::seconds(5));
    void keys(std::string_view bytes) { door_.send(bytes); }
    // Reads until the program (over pipes or in a pseudo-terminal) has taken every key sent, sent
    // everything it drew for them and waits again: its input is empty, nothing is left to read
    // and the process sleeps, twice a millisecond apart. A program may look so for a moment
    // between two parts of its work (a timed pause): callers that compare screens take them
    // again when they differ. False (and a failure) when that does not come in time.
    bool settle(std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Ctrl-O and yes; returns the exit status, or -1 when the save question did not come. The
    // limit is for each of the two waits.
    int save(std::chrono::milliseconds limit = std::chrono::seconds(5));

    DoorProcess& door() { return door_; }
    const CallerTerminal& terminal() const { return terminal_; }
    std::string row(int number) const { return terminal_.row(number); }
    std::string screen() const { return terminal_.screen_text(); }

private:
    bool wait_until(const std::function<bool()>& shown, std::chrono::milliseconds limit);

    DoorProcess door_;
    Link link_;
    CallerTerminal terminal_;
    size_t fed_ = 0;
};
