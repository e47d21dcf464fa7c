#include "kit/fd_io.h"

#include "kit/signal_watch.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A write that takes what fits and returns. A socket says so per call; a pipe or a terminal
// has its O_NONBLOCK flag only on the open file, which the BBS may share with the door, so the
// flag is set for this one write and put back at once.
ssize_t write_without_waiting(int fd, const uint8_t* data, size_t size)
{
    ssize_t put = ::send(fd, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (put >= 0 || errno != ENOTSOCK)
        return put;
    const int flags = ::fcntl(fd, F_GETFL);
    const bool toggled = flags >= 0 && !(flags & O_NONBLOCK) &&
                         ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
    put = ::write(fd, data, size);
    const int error = errno;
    if (toggled)
        ::fcntl(fd, F_SETFL, flags);
    errno = error;
    return put;
}

bool would_wait(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

// What one write attempt gave, in fd_write's terms; -2 when nothing was taken for want of room.
int written(ssize_t put)
{
    if (put > 0)
        return static_cast<int>(put);
    if (put < 0 && would_wait(errno))
        return -2;
    return -1; // the caller is gone (EPIPE, EIO of a closed terminal, ...)
}

} // namespace

int fd_read(int fd, uint8_t* buffer, int capacity, int timeout_ms)
{
    if (signal_watch_triggered())
        return -1;
    // A window-size change ends the wait too, with nothing read: the kit then looks at it.
    pollfd waits[3] = {{fd, POLLIN, 0},
                       {signal_watch_fd(), POLLIN, 0},
                       {signal_watch_window_fd(), POLLIN, 0}};
    nfds_t count = waits[1].fd >= 0 ? 3 : 1;
    int ready = poll(waits, count, timeout_ms);
    if (signal_watch_triggered())
        return -1;
    if (ready < 0)
        return errno == EINTR ? 0 : -1;
    if (ready == 0)
        return 0;
    if (waits[0].revents & POLLNVAL)
        return -1;
    if (!(waits[0].revents & (POLLIN | POLLHUP | POLLERR)))
        return 0;
    ssize_t got = ::read(fd, buffer, static_cast<size_t>(capacity));
    if (got > 0)
        return static_cast<int>(got);
    if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
        return 0;
    return -1; // end of file or an error
}

int fd_write(int fd, const uint8_t* data, size_t size, int timeout_ms)
{
    if (size == 0)
        return 0;
    size = std::min<size_t>(size, INT_MAX);
    // What fits goes at once, also after an ending signal: the last screen of a run still
    // reaches a caller who reads.
    int result = written(write_without_waiting(fd, data, size));
    if (result != -2)
        return result;
    if (signal_watch_triggered())
        return -1;
    pollfd waits[2] = {{fd, POLLOUT, 0}, {signal_watch_fd(), POLLIN, 0}};
    nfds_t count = waits[1].fd >= 0 ? 2 : 1;
    int ready = poll(waits, count, std::max(timeout_ms, 0));
    if (signal_watch_triggered())
        return -1;
    if (ready < 0)
        return errno == EINTR ? 0 : -1;
    if (ready == 0)
        return 0;
    if (waits[0].revents & (POLLERR | POLLHUP | POLLNVAL))
        return -1;
    if (!(waits[0].revents & POLLOUT))
        return 0;
    result = written(write_without_waiting(fd, data, size));
    return result == -2 ? 0 : result;
}
