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

TEST(TerminalMode, TypingFromBeforeIsKeptOrDropped)
{
    for (const PendingInput pending : {PendingInput::keep, PendingInput::drop}) {
        Pty pty;
        ASSERT_EQ(::write(pty.user, "ab\n", 3), 3);
        // The line reaches the terminal's side on its own time: until then nothing is waiting.
        pollfd typed{pty.terminal, POLLIN, 0};
        ASSERT_EQ(::poll(&typed, 1, 5000), 1);
        auto mode = TerminalMode::make_raw(pty.terminal, pending);
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(pty.readable(), pending == PendingInput::keep ? "ab\n" : "");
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
