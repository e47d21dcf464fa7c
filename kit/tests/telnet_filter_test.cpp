#include "kit/telnet_filter.h"

#include "common/tests/key_printer.h"
#include "kit/connections.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>
#include <memory>
#include <vector>

namespace {

using namespace std::string_literals;

// Every way of cutting the input into two reads gives the same data.
std::string filter_split(const std::string& input, size_t cut, TelnetFilter& filter)
{
    std::string out;
    auto bytes = reinterpret_cast<const uint8_t*>(input.data());
    // Both reads append to the same out. With cut at 0 or at the full size, one of them is empty.
    filter.receive(bytes, static_cast<int>(cut), out);
    filter.receive(bytes + cut, static_cast<int>(input.size() - cut), out);
    return out;
}

TEST(TelnetFilter, CommandsRemovedAcrossEveryReadBoundary)
{
    struct Case {
        std::string input;
        std::string data;
    };
    const Case cases[] = {
        {"a\xff\xff"
         "b",
         "a\xff"
         "b"}, // IAC IAC is a data 255
        {"a\xff\xfb\x01"
         "b\xff\xfd\x03"
         "c",
         "abc"}, // WILL ECHO, DO SGA
        {"\xff\xfa\x1f\x00\x50\x00\x18\xff\xf0"
         "x"s,
         "x"}, // NAWS 80 x 24
        {"\xff\xfa\x18\x00VT\xff\xff"
         "100\xff\xf0y"s,
         "y"},                        // a doubled 255 inside SB
        {"\xff\xf1q\xff\xf9r", "qr"}, // NOP, GA
        // A client's Enter passes as it came: the key decoder makes one key of it.
        {"one\r\ntwo\r" + std::string(1, '\0') + "three", "one\r\ntwo\r" + std::string(1, '\0') + "three"},
    };
    for (const auto& c : cases)
        for (size_t cut = 0; cut <= c.input.size(); ++cut) {
            TelnetFilter filter;
            EXPECT_EQ(filter_split(c.input, cut, filter), c.data) << "cut at " << cut;
        }
}

// An IAC SB that never gets its IAC SE takes at most the limit's bytes; what comes after them is
// typing again, commands included. A subnegotiation as long as the limit still ends as usual.
TEST(TelnetFilter, AnUnendedSubnegotiationGivesTheInputBack)
{
    const int limit = TelnetFilter::subnegotiation_limit;
    const struct {
        std::string input;
        std::string data;
    } cases[] = {
        {"\xff\xfa\x18" + std::string(limit - 1, 'x') + "typed\xff\xfb\x01!", "typed!"},
        {"\xff\xfa" + std::string(limit, '\xff') + "typed", "typed"},
        {"\xff\xfa" + std::string(limit - 2, 'x') + "\xff\xf0typed", "typed"},
    };
    for (const auto& c : cases) {
        for (size_t cut : {size_t{0}, size_t{3}, static_cast<size_t>(limit), c.input.size() - 3}) {
            TelnetFilter filter;
            EXPECT_EQ(filter_split(c.input, cut, filter), c.data) << "cut at " << cut;
        }
    }
}

// A client's window-size report (NAWS), read across any read boundary: the latest one counts, a
// doubled 255 inside is one byte of a number, and a size of 0 (the client does not know) is none.
TEST(TelnetFilter, WindowSizeReports)
{
    const struct {
        std::string input;
        bool reported;
        int rows;
        int columns;
    } cases[] = {
        {"\xff\xfa\x1f\x00\x50\x00\x18\xff\xf0"s, true, 24, 80},
        {"\xff\xfa\x1f\x00\x50\x00\x18\xff\xf0x\xff\xfa\x1f\x00\x84\x00\x3c\xff\xf0"s, true, 60,
         132},
        {"\xff\xfa\x1f\x00\xff\xff\x01\x00\xff\xf0"s, true, 256, 255},
        {"\xff\xfa\x1f\x00\x00\x00\x00\xff\xf0"s, false, 0, 0},
        {"\xff\xfa\x1f\x00\x50\xff\xf0"s, false, 0, 0}, // cut short
        {"\xff\xfa\x18\x00\x50\x00\x18\xff\xf0"s, false, 0, 0}, // another option
    };
    for (const auto& c : cases)
        for (size_t cut = 0; cut <= c.input.size(); ++cut) {
            TelnetFilter filter;
            filter_split(c.input, cut, filter);
            WindowSize size;
            ASSERT_EQ(filter.take_window(size), c.reported) << testing::PrintToString(c.input) << cut;
            if (c.reported) {
                EXPECT_EQ(size.rows, c.rows);
                EXPECT_EQ(size.columns, c.columns);
                EXPECT_FALSE(filter.take_window(size)) << "taken once";
            }
        }
}

TEST(TelnetFilter, OutputDoublesEveryIac)
{
    std::string out;
    std::string data = "a\xff"
                       "b\xff\xff";
    TelnetFilter::send(reinterpret_cast<const uint8_t*>(data.data()), static_cast<int>(data.size()),
                       out);
    EXPECT_EQ(out, "a\xff\xff"
                   "b\xff\xff\xff\xff");
}

// The kit on a real socket, the client at its other end.
class TelnetCaller : public ::testing::Test {
protected:
    TelnetCaller()
    {
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds_) != 0)
            ADD_FAILURE() << "no socket pair";
        system_.monotonic_ms = [this] { return now_; };
        system_.sleep_ms = [this](uint32_t ms) { now_ += ms; };
        system_.exit_process = [](int) {};
        kit_ = std::make_unique<Kit>(system_);
    }
    ~TelnetCaller() override
    {
        kit_.reset();
        close(fds_[0]);
        close(fds_[1]);
    }
    void start() { kit_init_with_connection(*kit_, make_socket_connection(fds_[1]), false); }
    void client_sends(const std::string& bytes)
    {
        ASSERT_EQ(write(fds_[0], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    std::string client_receives()
    {
        char bytes[256];
        const ssize_t count = read(fds_[0], bytes, sizeof bytes);
        return count > 0 ? std::string(bytes, static_cast<size_t>(count)) : std::string();
    }
    Kit& kit() { return *kit_; }

private:
    int fds_[2] = {-1, -1};
    int64_t now_ = 0;
    KitSystem system_;
    std::unique_ptr<Kit> kit_;
};

// A telnet client's Enter, CR LF or CR NUL, is one Enter, and the negotiation in between is no
// key.
TEST_F(TelnetCaller, EnterComesOnceWhateverTheClientSends)
{
    client_sends("a\r\nb\r"s + '\0' + "\xff\xfb\x01" + "c");
    start();
    std::vector<Key> keys;
    for (Key key; !(key = kit_get_key(kit(), false)).is_none();)
        keys.push_back(key);
    const std::vector<Key> expected = {character_key('a'), Key::enter, character_key('b'),
                                       Key::enter, character_key('c')};
    EXPECT_EQ(keys, expected);
}

// DO NAWS at the start, and the client's report is a change of the caller's window.
TEST_F(TelnetCaller, ClientReportsItsWindow)
{
    start();
    EXPECT_EQ(client_receives(), "\xff\xfd\x1f");
    int told = 0;
    kit().door_control.window_changed_hook = [&] { ++told; };
    client_sends("\xff\xfa\x1f\x00\x50\x00\x32\xff\xf0x"s);
    EXPECT_EQ(kit_get_key(kit(), true), character_key('x'));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(kit().door_control.window_rows, 50);
    EXPECT_EQ(kit().door_control.window_columns, 80);
}

} // namespace
