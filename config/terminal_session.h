#pragma once
// The terminal the configuration program runs on, held for the length of the run: raw mode
// (common/terminal_mode.h; typing left from before the start or at the end is dropped), the
// signal handlers and the wake-up pipe they write to. Whatever way the run ends (ESC, SIGINT,
// SIGTERM, SIGHUP, the terminal going away) the destructor leaves the terminal as it was found:
// settings restored, colours reset, screen cleared, cursor shown.

#include "common/terminal_mode.h"

#include <csignal>
#include <memory>
#include <string>
#include <string_view>

// The screens are 80 x 25; on a terminal of 24 rows their row 24, the background alone, is left
// out (config/ansi_renderer.h).
constexpr int smallest_terminal_rows = 24;

struct TerminalSize {
    int columns = 0;
    int rows = 0;
};

enum class TerminalEvent { none, resized, stop };

class TerminalSession {
public:
    TerminalSession() = default;
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Takes over the terminal. False, with a message for the user and the terminal untouched,
    // when input or output is not a terminal or the terminal is smaller than 80 x 24.
    bool start(int input_fd, int output_fd, std::string& error);

    int input_fd() const { return input_fd_; }
    int wake_fd() const { return wake_read_; }
    // What the terminal's Backspace key sends (common/terminal_mode.h).
    int erase_character() const { return erase_; }
    TerminalSize size() const;
    // What the signals asked for since the last call; a stop outweighs a resize.
    TerminalEvent take_event();
    // The signal that asked the program to end, 0 when none did.
    int stop_signal() const;
    bool write_all(std::string_view bytes) const;
    // Gives the terminal back now (the destructor does it otherwise); once only.
    void restore();

private:
    int input_fd_ = -1;
    int output_fd_ = -1;
    int wake_read_ = -1;
    int wake_write_ = -1;
    int erase_ = -1;
    bool active_ = false;
    std::unique_ptr<TerminalMode> mode_;
    struct sigaction saved_actions_[4] {};
};

// Whether the program can run on these descriptors (both a terminal of at least 80 x 24); the
// message for the user when not. Nothing of the terminal is changed.
bool terminal_usable(int input_fd, int output_fd, std::string& error);

// The message for a terminal too small for the screen (also shown while it is resized smaller),
// in two lines that fit a narrow terminal.
std::string small_terminal_message(TerminalSize size);
