/*
 * Reads and writes a descriptor, using poll to limit the waits. fd_read watches the descriptor
 * together with the one from signal_watch, so an ending signal breaks even an endless wait.
 * fd_write_all loops until everything is taken and polls only when the descriptor is full.
 */
#include "kit/fd_io.h"

#include "kit/signal_watch.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr int write_stall_ms = 30000; // a caller who takes nothing for this long is gone

} // namespace

int fd_read(int fd, uint8_t* buffer, int capacity, int timeout_ms)
{
    if (signal_watch_triggered())
        return -1;
    pollfd waits[2] = {{fd, POLLIN, 0}, {signal_watch_fd(), POLLIN, 0}};
    nfds_t count = waits[1].fd >= 0 ? 2 : 1;
    int ready = poll(waits, count, timeout_ms);
    if (signal_watch_triggered())
        return -1;
    // An interrupted wait returns 0 like a timeout, so 0 can come early, even with timeout_ms at
    // -1.
    if (ready < 0)
        return errno == EINTR ? 0 : -1;
    if (ready == 0)
        return 0;
    if (waits[0].revents & POLLNVAL)
        return -1;
    // Only the signal descriptor woke the poll, and reading fd now could block. A hang-up still
    // goes on to read, so that bytes already received are not lost.
    if (!(waits[0].revents & (POLLIN | POLLHUP | POLLERR)))
        return 0;
    ssize_t got = ::read(fd, buffer, static_cast<size_t>(capacity));
    if (got > 0)
        return static_cast<int>(got);
    if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
        return 0;
    return -1; // end of file or an error
}

bool fd_write_all(int fd, const uint8_t* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        ssize_t put = ::write(fd, data + done, size - done);
        if (put > 0) {
            done += static_cast<size_t>(put);
            continue;
        }
        if (put < 0 && errno == EINTR)
            continue;
        // A full non-blocking descriptor gets write_stall_ms to take more; the wait starts afresh
        // at each stall.
        if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd wait{fd, POLLOUT, 0};
            if (poll(&wait, 1, write_stall_ms) > 0 && !(wait.revents & (POLLERR | POLLHUP)))
                continue;
        }
        return false;
    }
    return true;
}
