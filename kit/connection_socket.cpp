#include "kit/connections.h"

#include "kit/fd_io.h"
#include "kit/telnet_filter.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <sys/socket.h>

namespace {

// A question of a few bytes on a socket that has room: never a real wait.
constexpr int question_wait_ms = 1000;

class SocketConnection : public KitConnection {
public:
    explicit SocketConnection(int fd) : fd_(fd) {}

    int read(uint8_t* buffer, int capacity, int timeout_ms) override
    {
        // Telnet only removes bytes: what is read fits once filtered.
        uint8_t raw[256];
        int count = fd_read(fd_, raw, std::min(capacity, 256), timeout_ms);
        if (count <= 0)
            return count;
        std::string data;
        filter_.receive(raw, count, data);
        std::copy_n(data.data(), data.size(), buffer);
        // Can be 0 although bytes arrived, when the filter removed them all.
        return static_cast<int>(data.size());
    }

    void encode(std::string_view bytes, std::string& out) override
    {
        out.reserve(out.size() + bytes.size() + 16);
        TelnetFilter::send(reinterpret_cast<const uint8_t*>(bytes.data()),
                           static_cast<int>(bytes.size()), out);
    }

    int send(const uint8_t* data, int size, int timeout_ms) override
    {
        return fd_write(fd_, data, static_cast<size_t>(size), timeout_ms);
    }

    // Ends traffic both ways but leaves the descriptor open for its owner.
    void hang_up() override { shutdown(fd_, SHUT_RDWR); }

    // DO NAWS: a client that agrees (or had agreed with the BBS) reports its window at once or at
    // its next change; a client that had agreed before may also say nothing until then.
    void ask_window_size() override
    {
        static constexpr uint8_t question[] = {telnet::iac, telnet::do_option, telnet::naws};
        fd_write(fd_, question, sizeof question, question_wait_ms);
    }

    bool take_window_change(WindowSize& size) override { return filter_.take_window(size); }

private:
    int fd_; // inherited from the BBS, which closes it
    TelnetFilter filter_;
};

} // namespace

std::unique_ptr<KitConnection> make_socket_connection(int fd)
{
    return std::make_unique<SocketConnection>(fd);
}
