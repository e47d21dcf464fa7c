/*
 * Writes the message piece by piece, going on from where fd_write stopped, and gives up at the
 * first call that takes nothing.
 */
#include "kit/tell_sysop.h"

#include "kit/fd_io.h"

#include <unistd.h>

void tell_sysop(std::string_view message)
{
    const auto* data = reinterpret_cast<const uint8_t*>(message.data());
    size_t sent = 0;
    while (sent < message.size()) {
        const int count = fd_write(STDERR_FILENO, data + sent, message.size() - sent, 1000);
        if (count <= 0)
            return;
        sent += static_cast<size_t>(count);
    }
}
