#include "common/terminal_mode.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

namespace {

// The terminals in raw mode, for the exit and signal paths that have no owner to ask. This is
// the programs' one piece of process-wide state here: an atexit handler and a signal handler can
// reach nothing else.
struct SavedTerminal {
    volatile sig_atomic_t active = 0;
    int fd = -1;
    termios settings{};
};
std::array<SavedTerminal, 4> saved_terminals;
bool exit_handler_installed = false;

void remember(int fd, const termios& settings)
{
    for (auto& slot : saved_terminals)
        if (!slot.active) {
            slot.fd = fd;
            slot.settings = settings;
            slot.active = 1;
            break;
        }
    if (!exit_handler_installed) {
        std::atexit(restore_all_terminals);
        exit_handler_installed = true;
    }
}

void forget(int fd)
{
    for (auto& slot : saved_terminals)
        if (slot.active && slot.fd == fd)
            slot.active = 0;
}

bool set(int fd, const termios& settings, int when = TCSANOW)
{
    return tcsetattr(fd, when, &settings) == 0;
}

constexpr cc_t backspace = 8;
constexpr cc_t del = 127;

// Whether the old settings turned a typed CR into LF (and nothing else into LF): only then does
// every LF waiting unread stand for an Enter.
bool turned_cr_into_lf(const termios& settings)
{
    return (settings.c_iflag & ICRNL) && !(settings.c_iflag & (INLCR | IGNCR));
}

// The bytes waiting unread on the terminal, each LF a CR again.
std::string read_waiting_as_typed(int fd)
{
    int waiting = 0;
    if (ioctl(fd, FIONREAD, &waiting) != 0 || waiting <= 0)
        return {};
    std::string bytes(static_cast<size_t>(waiting), '\0');
    ssize_t count;
    do {
        count = ::read(fd, bytes.data(), bytes.size()); // they are there: no wait (VMIN 1)
    } while (count < 0 && errno == EINTR);
    bytes.resize(count > 0 ? static_cast<size_t>(count) : 0);
    std::replace(bytes.begin(), bytes.end(), '\n', '\r');
    return bytes;
}

} // namespace

termios raw_settings(const termios& original)
{
    termios raw = original;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

std::unique_ptr<TerminalMode> TerminalMode::make_raw(int fd, PendingInput pending)
{
    termios saved{};
    if (!isatty(fd) || tcgetattr(fd, &saved) != 0)
        return nullptr;
    termios raw = raw_settings(saved);
    remember(fd, saved);
    const int when = pending == PendingInput::drop ? TCSAFLUSH : TCSANOW;
    if (!set(fd, raw, when)) {
        forget(fd);
        return nullptr;
    }
    std::unique_ptr<TerminalMode> mode(new TerminalMode(fd, saved, raw, pending));
    if (pending == PendingInput::keep && turned_cr_into_lf(saved))
        mode->early_input_ = read_waiting_as_typed(fd);
    return mode;
}

TerminalMode::TerminalMode(int fd, const termios& saved, const termios& raw, PendingInput pending)
    : fd_(fd), saved_(saved), raw_(raw), when_(pending == PendingInput::drop ? TCSAFLUSH : TCSANOW)
{
}

TerminalMode::~TerminalMode()
{
    set(fd_, saved_, when_);
    forget(fd_);
}

int terminal_erase_character(int fd)
{
    termios settings{};
    if (tcgetattr(fd, &settings) != 0)
        return del;
    const cc_t erase = settings.c_cc[VERASE];
    return erase == backspace || erase == del ? erase : del;
}

std::string TerminalMode::take_early_input()
{
    return std::exchange(early_input_, {});
}

void TerminalMode::suspend()
{
    set(fd_, saved_);
}

void TerminalMode::resume()
{
    set(fd_, raw_);
}

void restore_all_terminals()
{
    for (auto& slot : saved_terminals)
        if (slot.active)
            tcsetattr(slot.fd, TCSANOW, &slot.settings);
}
