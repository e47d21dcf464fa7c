/*
 * Carries a run's bytes over plain descriptors, one to read and one to write, which may be the
 * same terminal. The factories all build one class, which asks for raw mode on the input as it is
 * constructed and keeps the resulting mode object for its lifetime. Reads hand over what was typed
 * before raw mode first; writes go straight to the output.
 */
#include "kit/connections.h"

#include "common/terminal_mode.h"
#include "kit/fd_io.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// A caller on a pair of descriptors (standard input and output, or one terminal for both).
class FdConnection : public KitConnection {
public:
    FdConnection(int in, int out) : in_(in), out_(out), mode_(TerminalMode::make_raw(in))
    {
        // Without a mode object there is no early input, and suspend and resume do nothing.
        if (mode_)
            early_ = mode_->take_early_input();
    }

    // What was typed before raw mode comes first, then the terminal.
    int read(uint8_t* buffer, int capacity, int timeout_ms) override
    {
        if (early_.empty())
            return fd_read(in_, buffer, capacity, timeout_ms);
        // A negative capacity would become a huge size_t, hence the floor of 0. With 300 early
        // bytes and room for 256, this call gives 256 at once and the next one 44, neither waiting
        // for timeout_ms.
        const size_t size = std::min(early_.size(), static_cast<size_t>(std::max(capacity, 0)));
        std::copy_n(early_.data(), size, buffer);
        early_.erase(0, size);
        return static_cast<int>(size);
    }

    int send(const uint8_t* data, int size, int timeout_ms) override
    {
        return fd_write(out_, data, static_cast<size_t>(size), timeout_ms);
    }

    void suspend() override
    {
        if (mode_)
            mode_->suspend();
    }

    void resume() override
    {
        if (mode_)
            mode_->resume();
    }

    bool window_size(WindowSize& size) override
    {
        // Either descriptor may be redirected, so the input is asked when the output gives no
        // size.
        return terminal_window_size(out_, size) || terminal_window_size(in_, size);
    }

private:
    int in_;
    int out_;
    std::unique_ptr<TerminalMode> mode_;
    std::string early_; // typed before raw mode, as it was meant
};

} // namespace

bool terminal_window_size(int fd, WindowSize& size)
{
    winsize window{};
    if (!isatty(fd) || ioctl(fd, TIOCGWINSZ, &window) != 0 || window.ws_row == 0)
        return false;
    size = {window.ws_row, window.ws_col};
    return true;
}

std::unique_ptr<KitConnection> make_stdio_connection()
{
    return std::make_unique<FdConnection>(STDIN_FILENO, STDOUT_FILENO);
}

std::unique_ptr<KitConnection> make_local_terminal_connection()
{
    return std::make_unique<FdConnection>(STDIN_FILENO, STDOUT_FILENO);
}

std::unique_ptr<KitConnection> make_terminal_connection(int fd)
{
    return std::make_unique<FdConnection>(fd, fd);
}
