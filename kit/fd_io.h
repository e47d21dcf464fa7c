#pragma once
// Reading and writing a caller's descriptor: EINTR retried, end of file, hang-up and errors
// reported as the caller being gone, and the ending signals waking every wait. Neither call ever
// blocks beyond its time: a caller who stops reading leaves the door free to notice SIGTERM, a
// hang-up or the end of the caller's time.

#include <cstddef>
#include <cstdint>

// Waits up to timeout_ms (-1 = forever) for input: the number of bytes read (> 0), 0 when the
// time ran out, -1 when the caller is gone or an ending signal came.
int fd_read(int fd, uint8_t* buffer, int capacity, int timeout_ms);
// Writes as much as the descriptor takes, waiting up to timeout_ms for room when it takes
// nothing at once: the number of bytes written (> 0), 0 when no room came in time, -1 when the
// caller is gone or an ending signal came while the caller took nothing.
int fd_write(int fd, const uint8_t* data, size_t size, int timeout_ms);
