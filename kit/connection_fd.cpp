#include "kit/connections.h"

#include "common/cp437.h"
#include "common/terminal_mode.h"
#include "common/utf8_keyboard.h"
#include "kit/fd_io.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The kit sends these bytes for what they do; every other byte it sends is a character: the
// printable ASCII of text and of escape sequences, and CP437 glyphs, the control range included
// (shown as the PC shows them, and never as SO or SI that would switch a terminal's character set).
bool is_terminal_control(uint8_t byte)
{
    switch (byte) {
    case 0:
    case 7:
    case 8:
    case 9:
    case 10:
    case 13:
    case 27: return true;
    default: return byte >= 0x20 && byte < 0x7F;
    }
}

// A caller on a pair of descriptors (standard input and output, or one terminal for both).
class FdConnection : public KitConnection {
public:
    FdConnection(int in, int out, bool utf8)
        : in_(in), out_(out), utf8_(utf8), mode_(TerminalMode::make_raw(in))
    {
        if (mode_)
            early_ = mode_->take_early_input();
    }

    int read(uint8_t* buffer, int capacity, int timeout_ms) override
    {
        if (!utf8_)
            return read_typing(buffer, capacity, timeout_ms);
        // UTF-8 typing shrinks to CP437: read at most what fits once converted.
        uint8_t raw[256];
        // An unfinished sequence given back may add up to 3 bytes of the last read.
        int count = read_typing(raw, std::min(capacity - 3, 256), timeout_ms);
        if (count <= 0)
            return count;
        std::string converted;
        for (int i = 0; i < count; ++i)
            keyboard_.feed(raw[i], converted);
        size_t size = std::min(converted.size(), static_cast<size_t>(capacity));
        std::copy_n(converted.data(), size, buffer);
        return static_cast<int>(size);
    }

    void encode(std::string_view bytes, std::string& out) override
    {
        if (!utf8_) {
            out.append(bytes);
            return;
        }
        out.reserve(out.size() + bytes.size() + 64);
        for (char c : bytes) {
            const auto byte = static_cast<uint8_t>(c);
            if (is_terminal_control(byte))
                out.push_back(c);
            else
                append_cp437_utf8(out, byte);
        }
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
        return terminal_window_size(out_, size) || terminal_window_size(in_, size);
    }

private:
    // What was typed before raw mode comes first, then the terminal.
    int read_typing(uint8_t* buffer, int capacity, int timeout_ms)
    {
        if (early_.empty())
            return fd_read(in_, buffer, capacity, timeout_ms);
        const size_t size = std::min(early_.size(), static_cast<size_t>(std::max(capacity, 0)));
        std::copy_n(early_.data(), size, buffer);
        early_.erase(0, size);
        return static_cast<int>(size);
    }

    int in_;
    int out_;
    bool utf8_;
    std::unique_ptr<TerminalMode> mode_;
    std::string early_; // typed before raw mode, as it was meant
    Utf8Keyboard keyboard_;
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
    return std::make_unique<FdConnection>(STDIN_FILENO, STDOUT_FILENO, false);
}

std::unique_ptr<KitConnection> make_local_terminal_connection(bool utf8)
{
    return std::make_unique<FdConnection>(STDIN_FILENO, STDOUT_FILENO, utf8);
}

std::unique_ptr<KitConnection> make_terminal_connection(int fd)
{
    return std::make_unique<FdConnection>(fd, fd, false);
}
