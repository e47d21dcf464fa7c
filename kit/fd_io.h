#pragma once
// Reading and writing a caller's descriptor: EINTR retried, end of file, hang-up and errors
// reported as the caller being gone, and the ending signals waking every wait.

#include <cstddef>
#include <cstdint>

// Waits up to timeout_ms (-1 = forever) for input: the number of bytes read (> 0), 0 when the
// time ran out, -1 when the caller is gone or an ending signal came.
int fd_read(int fd, uint8_t* buffer, int capacity, int timeout_ms);
// Writes everything; false when the caller is gone (EPIPE, hang-up, an error).
bool fd_write_all(int fd, const uint8_t* data, size_t size);
