// Writing to a caller's descriptor never blocks: a pipe, a socket and a pseudo-terminal that stop
// being read give back "no room" once the wait is over, and the descriptor keeps its flags.
#include "kit/fd_io.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <pty.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

enum class Line { pipe, socket, pty };

// The door's end (blocking, as the BBS hands it over) and the caller's end.
struct LinePair {
    explicit LinePair(Line line)
    {
        int fds[2] = {-1, -1};
        if (line == Line::pipe && ::pipe(fds) == 0) {
            caller = fds[0];
            door = fds[1];
        } else if (line == Line::socket && ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0) {
            caller = fds[0];
            door = fds[1];
        } else if (line == Line::pty) {
            ::openpty(&caller, &door, nullptr, nullptr, nullptr);
        }
    }
    ~LinePair()
    {
        for (int fd : {caller, door})
            if (fd >= 0)
                ::close(fd);
    }
    void hang_up()
    {
        ::close(caller);
        caller = -1;
    }
    int caller = -1;
    int door = -1;
};

// Writes until the line takes nothing more for a moment (a pseudo-terminal moves its bytes on
// behind the writer's back); the bytes it took.
size_t fill(int fd)
{
    const std::string block(4096, 'x');
    size_t total = 0;
    for (;;) {
        const int put = fd_write(fd, reinterpret_cast<const uint8_t*>(block.data()), block.size(), 50);
        if (put <= 0)
            return total;
        total += static_cast<size_t>(put);
    }
}

TEST(FdWrite, ALineThatIsNotReadGivesNoRoomAndKeepsItsFlags)
{
    for (Line line : {Line::pipe, Line::socket, Line::pty}) {
        SCOPED_TRACE(static_cast<int>(line));
        LinePair pair(line);
        ASSERT_GE(pair.door, 0);
        const int flags = ::fcntl(pair.door, F_GETFL);
        EXPECT_GT(fill(pair.door), 0u);
        const uint8_t more[] = "more";
        EXPECT_EQ(fd_write(pair.door, more, 4, 20), 0) << "no room within the wait";
        EXPECT_EQ(::fcntl(pair.door, F_GETFL), flags) << "the BBS's open file is as it was";
        if (line == Line::pty)
            continue; // the kernel wakes a pseudo-terminal's writer only now and then
        // Once the caller reads, there is room again.
        char buffer[8192];
        EXPECT_GT(::read(pair.caller, buffer, sizeof buffer), 0);
        EXPECT_GT(fd_write(pair.door, more, 4, 1000), 0);
    }
}

TEST(FdWrite, ACallerWhoIsGoneIsReportedAtOnce)
{
    for (Line line : {Line::pipe, Line::socket, Line::pty}) {
        SCOPED_TRACE(static_cast<int>(line));
        LinePair pair(line);
        ASSERT_GE(pair.door, 0);
        std::signal(SIGPIPE, SIG_IGN); // as the kit has it: EPIPE rather than the signal
        pair.hang_up();
        const uint8_t text[] = "anyone?";
        EXPECT_EQ(fd_write(pair.door, text, 7, 1000), -1);
    }
}

} // namespace
