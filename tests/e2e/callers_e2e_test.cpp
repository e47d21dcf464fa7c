// Today's callers through the real door: the Backspace key of every client over each kind of
// link a BBS hands the door.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {
constexpr auto start_limit = 10s;

const char* link_name(Link link)
{
    switch (link) {
    case Link::pty: return "a BBS's pseudo-terminal";
    case Link::pipes: return "pipes";
    case Link::socket: return "the door's own socket";
    }
    return "";
}

// A remote caller on the link, with a DOOR.SYS (a DOOR32.SYS naming the socket for Link::socket).
LaunchOptions remote_caller(const DoorNode& node, Link link)
{
    if (link == Link::socket) {
        node.write_door32_sys(2, 7, 38400, 10, 30);
        LaunchOptions options = node.remote_launch("DOOR32.SYS", Link::socket);
        options.socket_fd_number = 7;
        return options;
    }
    node.write_door_sys(38400, 10, 30, 24);
    return node.remote_launch("DOOR.SYS", link);
}
} // namespace

// DEL (PuTTY, telnet clients, most xterm set-ups) and BS (SyncTERM) both erase to the left, at
// the end, in the middle and at the start of a line; -DELISDEL makes DEL the Delete key again.
TEST(CallersEndToEnd, BackspaceKeysOnEveryLink)
{
    for (const Link link : {Link::pipes, Link::pty, Link::socket}) {
        for (const bool del_is_delete : {false, true}) {
            SCOPED_TRACE(std::string(link_name(link)) + (del_is_delete ? ", -DELISDEL" : ""));
            DoorNode node;
            node.write_config({});
            node.write_msginf("Jo Caller", "All", "Keys");
            LaunchOptions options = remote_caller(node, link);
            if (del_is_delete)
                options.arguments.push_back("-DELISDEL");
            DoorSession caller(options, 24, 80, false);
            ASSERT_TRUE(caller.wait_for("ML : 500", start_limit));
            // At the end of the line, in its middle (after Left), and at its start (Home).
            ASSERT_TRUE(caller.step("abcd\x7f\x08X", del_is_delete ? "abcX" : "abX"));
            ASSERT_TRUE(caller.step("\x1b[D\x1b[D\x7fY", del_is_delete ? "abYX" : "YbX"));
            const std::string last = del_is_delete ? "ZbYX" : "ZYbX";
            ASSERT_TRUE(caller.step("\x1b[H\x08\x7fZ", last));
            EXPECT_EQ(caller.save(), 0);
            EXPECT_EQ(node.dir.read("node/MSGTMP"), last + "\r\n\r\n");
        }
    }
}
