// Today's callers through the real door: the Backspace key of every client over each kind of
// link a BBS hands the door.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {
constexpr auto start_limit = 10s;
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
            LaunchOptions options = node.remote_caller(link);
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

namespace {
const std::string key_help_cp437 = "\xC4\xC4\xC4\xC4 CTRL+O=Save ";

std::string source_lines(int count)
{
    std::string text;
    for (int line = 1; line <= count; ++line)
        text += "Source " + std::to_string(line) + "\r\n";
    return text;
}
} // namespace

// The caller's window changes size (a telnet client's NAWS on the door's own socket, SIGWINCH on
// a BBS's pseudo-terminal): the screen follows while typing, in the quote window and in a menu,
// and a window too small shows a message, while keys still count, until it grows again.
TEST(CallersEndToEnd, ScreenFollowsTheCallersWindow)
{
    for (const Link link : {Link::socket, Link::pty}) {
        SCOPED_TRACE(link_name(link));
        DoorNode node;
        node.write_config({});
        node.write_msginf("Jo Caller", "Sysop", "Re: sizes");
        node.dir.write("node/MSGTMP", source_lines(40));
        DoorSession caller(node.remote_caller(link), 25, 80, false);
        ASSERT_TRUE(caller.wait_for("ML : 500", start_limit));
        ASSERT_TRUE(caller.step("Hello", "Hello"));

        // Each row is waited for: the screen comes in several writes.
        caller.resize(40, 80);
        ASSERT_TRUE(caller.wait_for_row(40, "ML : 500"));
        ASSERT_TRUE(caller.wait_for_row(39, key_help_cp437));
        ASSERT_TRUE(caller.wait_for_row(3, "Hello"));
        ASSERT_TRUE(caller.step(" there", "Hello there"));

        // The quote window on 40 rows, then on 25: its key line on the last row either way.
        caller.keys("\x1b[H\x15"); // Home, Ctrl-U
        ASSERT_TRUE(caller.wait_for_row(40, "Message Quoting Keys"));
        ASSERT_TRUE(caller.wait_for_row(39, "   Source 31"));
        caller.resize(25, 80);
        ASSERT_TRUE(caller.wait_for_row(25, "Message Quoting Keys"));
        ASSERT_TRUE(caller.wait_for_row(24, "   Source 16"));
        ASSERT_TRUE(caller.step("\r", " > Source 1"));
        caller.keys("q");
        ASSERT_TRUE(caller.wait_for_row(25, "ML : 500"));
        ASSERT_TRUE(caller.wait_for_row(24, key_help_cp437));

        // The file menu stays open over the screen drawn again.
        ASSERT_TRUE(caller.step("\x06", " File Command : "));
        caller.resize(30, 80);
        ASSERT_TRUE(caller.wait_for_row(30, "ML : 500"));
        ASSERT_TRUE(caller.wait_for_row(2, " File Command : "));
        caller.keys("\x1b");
        ASSERT_TRUE(caller.wait_for_row(2, "Title : Re: sizes"));

        // Too narrow: the message; the typing counts all the same.
        caller.resize(30, 70);
        ASSERT_TRUE(caller.wait_for("this one has 70 columns and 30 rows."));
        caller.keys("\x1b[B\x05!"); // Down to "Hello there", End, "!"
        caller.resize(30, 80);
        ASSERT_TRUE(caller.wait_for("Hello there!"));
        EXPECT_FALSE(caller.terminal().contains("this one has"));
        EXPECT_EQ(caller.save(), 0);
        EXPECT_EQ(node.dir.read("node/MSGTMP"), " > Source 1\r\nHello there!\r\n\r\n");
    }
}

// In a local run the sysop's terminal shrinks and grows (SIGWINCH): the editor is drawn for it
// at once, and Ctrl-R draws it again whole.
TEST(CallersEndToEnd, LocalTerminalResizedIsDrawnForItsSize)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Sysop", "All", "Local sizes");
    DoorSession sysop(node.local_launch(), 25, 80, true);
    ASSERT_TRUE(sysop.wait_for("ML : 500", start_limit));
    ASSERT_TRUE(sysop.step("typed before", "typed before"));
    sysop.resize(20, 80);
    ASSERT_TRUE(sysop.wait_for_row(20, "ML : 500"));
    ASSERT_TRUE(sysop.wait_for_row(19, "CTRL+O=Save"));
    ASSERT_TRUE(sysop.wait_for_row(3, "typed before"));
    sysop.clear_terminal(); // as another program might have left it
    sysop.keys("\x12");     // Ctrl-R
    ASSERT_TRUE(sysop.wait_for_row(1, "Scrivlet v3.05"));
    ASSERT_TRUE(sysop.wait_for_row(20, "ML : 500"));
    ASSERT_TRUE(sysop.wait_for_row(3, "typed before"));
    sysop.resize(50, 100);
    ASSERT_TRUE(sysop.wait_for_row(50, "ML : 500"));
    ASSERT_TRUE(sysop.wait_for_row(3, "typed before"));
    EXPECT_EQ(sysop.save(), 0);
    EXPECT_EQ(node.dir.read("node/MSGTMP"), "typed before\r\n\r\n");
}
