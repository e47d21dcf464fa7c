#pragma once
// Raw mode of a terminal, held by an owner that undoes it: the door kit's terminals (the sysop's,
// or a caller's pseudo-terminal) and scrivcfg's. The settings a terminal had are also put back
// when the process ends without the owner (std::exit elsewhere), so that no caller and no sysop
// is ever left with a terminal in raw mode.

#include <memory>
#include <string>
#include <termios.h>

// What happens to typing that waits unread when the terminal changes mode: kept for whoever
// reads next, or dropped (typed before the program showed anything, or left behind at its end).
enum class PendingInput { keep, drop };

class TerminalMode {
public:
    // Puts the terminal in raw mode; null when fd is no terminal or refuses the settings.
    static std::unique_ptr<TerminalMode> make_raw(int fd,
                                                  PendingInput pending = PendingInput::keep);
    ~TerminalMode(); // the terminal's own settings again
    TerminalMode(const TerminalMode&) = delete;
    TerminalMode& operator=(const TerminalMode&) = delete;

    void suspend(); // the terminal's own settings again (a sysop shell runs)
    void resume();  // raw again

    // What was typed before raw mode and kept, as it was meant (PendingInput::keep): the terminal
    // took those keys under its old settings, and with ICRNL (and neither INLCR nor IGNCR) it
    // turned each Enter's CR into LF, which the program would read as Ctrl-J. Such keys are read
    // when raw mode is set and handed over here with each LF a CR again, in the order typed; what
    // comes after them is on the terminal as usual. Empty when nothing needed turning back.
    std::string take_early_input();

private:
    TerminalMode(int fd, const termios& saved, const termios& raw, PendingInput pending);
    int fd_;
    termios saved_;
    termios raw_;
    int when_; // TCSANOW or TCSAFLUSH
    std::string early_input_;
};

// The raw settings: no ISTRIP, IXON, IXOFF, ICRNL, ISIG, ICANON, ECHO or OPOST; 8 bits; VMIN 1.
termios raw_settings(const termios& original);

// What the Backspace key of the terminal on fd sends: its erase character when that is BS or
// DEL, else (another character, none, or no terminal at all) DEL, which nearly every terminal
// sends.
int terminal_erase_character(int fd);

// Puts back the settings of every terminal still in raw mode. Safe inside a signal handler.
void restore_all_terminals();
