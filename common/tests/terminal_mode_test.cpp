#include "common/terminal_mode.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <unistd.h>

namespace {

// A pseudo-terminal: the program's end (the terminal) and the user's end (the keyboard).
struct Pty {
    Pty() { ::openpty(&user, &terminal, nullptr, nullptr, nullptr); }
    ~Pty()
    {
        ::close(user);
        ::close(terminal);
    }
    termios settings() const
    {
        termios now{};
        ::tcgetattr(terminal, &now);
        return now;
    }
    // What the program can read now.
    std::string readable() const
    {
        const int flags = ::fcntl(terminal, F_GETFL);
        ::fcntl(terminal, F_SETFL, flags | O_NONBLOCK);
        char bytes[64];
        const ssize_t count = ::read(terminal, bytes, sizeof bytes);
        ::fcntl(terminal, F_SETFL, flags);
        return count > 0 ? std::string(bytes, static_cast<size_t>(count)) : std::string();
    }
    int user = -1;
    int terminal = -1;
};

TEST(TerminalMode, RawWhileHeldAndTheOwnSettingsAfter)
{
    Pty pty;
    ASSERT_GE(pty.terminal, 0);
    const termios before = pty.settings();
    {
        auto mode = TerminalMode::make_raw(pty.terminal);
        ASSERT_NE(mode, nullptr);
        const termios raw = pty.settings();
        EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(raw.c_iflag & (ICRNL | IXON | ISTRIP), 0u);
        EXPECT_EQ(raw.c_oflag & OPOST, 0u);
        mode->suspend();
        EXPECT_EQ(pty.settings().c_lflag, before.c_lflag);
        mode->resume();
        EXPECT_EQ(pty.settings().c_lflag, raw.c_lflag);
    }
    EXPECT_EQ(pty.settings().c_lflag, before.c_lflag);
    EXPECT_EQ(pty.settings().c_iflag, before.c_iflag);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    EXPECT_EQ(TerminalMode::make_raw(fds[0]), nullptr) << "a pipe is no terminal";
    ::close(fds[0]);
    ::close(fds[1]);
}

// Keys typed while the terminal was still cooked: kept (in the order typed, each Enter a CR as it
// was meant, though ICRNL had made it LF), or dropped. Without ICRNL the bytes wait on the
// terminal as they came.
TEST(TerminalMode, TypingFromBeforeIsKeptAsMeantOrDropped)
{
    const struct {
        const char* name;
        PendingInput pending;
        tcflag_t input_flags;
        std::string read;
    } cases[] = {
        {"kept, ICRNL", PendingInput::keep, ICRNL, "abc\rdef\rghi"},
        {"kept, ICRNL and INLCR", PendingInput::keep, ICRNL | INLCR, "abc\ndef\nghi"},
        {"kept, no ICRNL", PendingInput::keep, 0, "abc\rdef\rghi"},
        {"dropped", PendingInput::drop, ICRNL, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pty pty;
        termios cooked = pty.settings();
        cooked.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);
        cooked.c_iflag |= c.input_flags;
        // Canonical input needs an LF to end a line, which only ICRNL makes of a CR.
        if (c.input_flags & ICRNL)
            cooked.c_lflag |= ICANON;
        else
            cooked.c_lflag &= ~static_cast<tcflag_t>(ICANON);
        ASSERT_EQ(::tcsetattr(pty.terminal, TCSANOW, &cooked), 0);
        ASSERT_EQ(::write(pty.user, "abc\rdef\rghi", 11), 11);
        // The first line reaches the terminal's side on its own time: until then nothing waits.
        pollfd typed{pty.terminal, POLLIN, 0};
        ASSERT_EQ(::poll(&typed, 1, 5000), 1);
        auto mode = TerminalMode::make_raw(pty.terminal, c.pending);
        ASSERT_NE(mode, nullptr);
        // What the line discipline had not taken yet comes raw: as typed, after what it had.
        std::string read = mode->take_early_input();
        for (int tries = 0; tries < 50 && read.size() < c.read.size(); ++tries) {
            pollfd more{pty.terminal, POLLIN, 0};
            ::poll(&more, 1, 100);
            read += pty.readable();
        }
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(mode->take_early_input(), "") << "handed over once";
    }
}

TEST(TerminalMode, EraseCharacterIsBackspaceOrDelete)
{
    const struct {
        cc_t verase;
        int erase;
    } cases[] = {{8, 8}, {127, 127}, {21, 127}, {_POSIX_VDISABLE, 127}};
    for (const auto& c : cases) {
        Pty pty;
        termios settings = pty.settings();
        settings.c_cc[VERASE] = c.verase;
        ASSERT_EQ(::tcsetattr(pty.terminal, TCSANOW, &settings), 0);
        EXPECT_EQ(terminal_erase_character(pty.terminal), c.erase) << int(c.verase);
    }
    EXPECT_EQ(terminal_erase_character(-1), 127) << "no terminal";
}

} // namespace
