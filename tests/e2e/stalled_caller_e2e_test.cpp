// A caller who stops reading, against the real door: over pipes and over an inherited socket the
// caller asks for a long help screen and takes none of it. The BBS's SIGTERM or SIGHUP, and the
// inactivity limit, must still end the run at once, and the run ends as a lost carrier.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {
constexpr auto start_limit = 10s;

// A node with a megabyte of general help, far more than a pipe or a socket holds.
void set_up(DoorNode& node, Link link, uint16_t inactivity_seconds)
{
    ConfigValues config;
    config.inactivity_timeout = inactivity_seconds;
    node.write_config(config);
    node.write_msginf("Jo Caller", "All", "Stalled");
    node.dir.write("node/MSGTMP", "The message being answered.\r\n");
    std::string help;
    while (help.size() < 1024 * 1024)
        help += "A help line that nobody will ever read, sent all the same " +
                std::to_string(help.size()) + "\r\n";
    node.dir.write("SVHELP04.HLP", help);
    if (link == Link::socket)
        node.write_door32_sys(2, 7, 38400, 10, 30);
    else
        node.write_door_sys(38400, 10, 30, 24);
}

LaunchOptions launch(const DoorNode& node, Link link)
{
    return link == Link::socket ? node.remote_launch("DOOR32.SYS", Link::socket)
                                : node.remote_launch("DOOR.SYS", Link::pipes);
}

// Once the caller has asked for the help screen: waits until what waits to be read stops
// growing, the door being blocked on a full line.
bool wait_until_stalled(const DoorProcess& door)
{
    int last = -1;
    for (int round = 0; round < 250; ++round) {
        usleep(20000);
        int queued = 0;
        if (ioctl(door.output_fd(), FIONREAD, &queued) != 0)
            return false;
        if (queued > 32 * 1024 && queued == last)
            return true;
        last = queued;
    }
    return false;
}

} // namespace

TEST(StalledCallerEndToEnd, SigtermAndSighupEndTheRunWhileTheCallerTakesNothing)
{
    for (Link link : {Link::pipes, Link::socket}) {
        for (int signal_number : {SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(link_name(link)) + ", " + strsignal(signal_number));
            DoorNode node;
            set_up(node, link, 300);
            DoorSession caller(launch(node, link), 24, 80, false);
            ASSERT_TRUE(caller.wait_for("Scrivlet v3.05", start_limit));
            ASSERT_TRUE(caller.step("\x10", " Select Topic : "));
            caller.keys("g");
            ASSERT_TRUE(wait_until_stalled(caller.door()));
            caller.door().signal(signal_number);
            // Within a second, as a lost carrier, with the message being answered removed.
            EXPECT_EQ(caller.door().wait_unread(1s), 0);
            EXPECT_FALSE(node.dir.exists("node/MSGTMP"));
        }
    }
}

TEST(StalledCallerEndToEnd, TheInactivityLimitEndsTheRunWhileTheCallerTakesNothing)
{
    for (Link link : {Link::pipes, Link::socket}) {
        SCOPED_TRACE(link_name(link));
        DoorNode node;
        set_up(node, link, 1);
        DoorSession caller(launch(node, link), 24, 80, false);
        ASSERT_TRUE(caller.wait_for("Scrivlet v3.05", start_limit));
        caller.keys("\x10g");
        ASSERT_TRUE(wait_until_stalled(caller.door()));
        // A second after the last key, and no later: no message can reach this caller, so it
        // is a lost carrier.
        EXPECT_EQ(caller.door().wait_unread(2s), 0);
        EXPECT_FALSE(node.dir.exists("node/MSGTMP"));
    }
}
