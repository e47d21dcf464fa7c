#pragma once
// Raw mode of a terminal, held by an owner that undoes it. The settings a terminal had are also
// put back when the process ends without the owner (std::exit elsewhere) and on the ending
// signals, so that no caller and no sysop is ever left with a terminal in raw mode.

#include <memory>
#include <termios.h>

class TerminalMode {
public:
    // Puts the terminal in raw mode; null when fd is no terminal.
    static std::unique_ptr<TerminalMode> make_raw(int fd);
    ~TerminalMode();
    TerminalMode(const TerminalMode&) = delete;
    TerminalMode& operator=(const TerminalMode&) = delete;

    void suspend(); // the terminal's own settings again (a sysop shell runs)
    void resume();  // raw again

private:
    TerminalMode(int fd, const termios& saved, const termios& raw);
    int fd_;
    termios saved_;
    termios raw_;
};

// The raw settings: no ISTRIP, IXON, ICRNL, ISIG, ICANON, ECHO or OPOST; 8 bits; VMIN 1.
termios raw_settings(const termios& original);

// Puts back the settings of every terminal still in raw mode. Safe inside a signal handler.
void restore_all_terminals();
