#include "kit/telnet_filter.h"

#include "common/tests/key_printer.h"
#include "kit/connections.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::string_literals;

// Every way of cutting the input into two reads gives the same data.
std::string filter_split(const std::string& input, size_t cut, TelnetFilter& filter)
{
    std::string out;
    auto bytes = reinterpret_cast<const uint8_t*>(input.data());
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

// Through the kit on a real socket: a telnet client's Enter, CR LF or CR NUL, is one Enter, and
// the negotiation in between is no key.
TEST(TelnetCaller, EnterComesOnceWhateverTheClientSends)
{
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    const std::string typed = "a\r\nb\r"s + '\0' + "\xff\xfb\x01" + "c";
    ASSERT_EQ(write(fds[0], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    int64_t now = 0;
    KitSystem system;
    system.monotonic_ms = [&] { return now; };
    system.sleep_ms = [&](uint32_t ms) { now += ms; };
    system.exit_process = [](int) {};
    {
        Kit kit(system);
        kit_init_with_connection(kit, make_socket_connection(fds[1]), false);
        std::vector<Key> keys;
        for (Key key; !(key = kit_get_key(kit, false)).is_none();)
            keys.push_back(key);
        const std::vector<Key> expected = {character_key('a'), Key::enter, character_key('b'),
                                           Key::enter, character_key('c')};
        EXPECT_EQ(keys, expected);
    }
    close(fds[0]);
    close(fds[1]);
}

} // namespace
