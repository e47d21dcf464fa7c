// The real door, started as a BBS starts it: in a pseudo-terminal for a local run, over pipes with
// a DOOR.SYS and over an inherited socket with a DOOR32.SYS for remote callers. The caller's screen
// is read through libvterm; the files left in the node and the exit status are checked.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <termios.h>

using namespace std::chrono_literals;

namespace {
constexpr auto start_limit = 10s;
const std::string key_help_utf8 = "\u2500\u2500\u2500\u2500 CTRL+O=Save ";

std::string soft_return_bytes() { return std::string(" \x8D", 2); }
} // namespace

TEST(DoorEndToEnd, MissingConfigurationEndsBeforeTheKitStarts)
{
    DoorNode node;
    LaunchOptions options = node.local_launch();
    options.link = Link::pipes;
    DoorProcess door(options);
    ASSERT_TRUE(door.started());
    EXPECT_EQ(door.wait(start_limit), 1);
    EXPECT_NE(door.output().find("Could not find SCRIVLET.CFG!\n\n"), std::string::npos)
        << door.output();
}

TEST(DoorEndToEnd, LocalRunShowsTheEditorAndSavesTheMessage)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Sysop", "Jo Caller #12", "Re: hello");
    node.dir.write("node/MSGTMP", "The message being answered.\r\n");
    // The external files directory is empty in the configuration: the door's current directory.
    node.dir.write("BOARD.TAG", "--- The Test Board\r\n\x1a");

    DoorSession caller(node.local_launch(), 25, 80, true);
    ASSERT_TRUE(caller.wait_for("Scrivlet v3.05", start_limit));
    ASSERT_TRUE(caller.wait_for(key_help_utf8));
    ASSERT_TRUE(caller.wait_for("To : Jo Caller"));
    EXPECT_NE(caller.row(2).find(" Title : Re: hello   To : Jo Caller"), std::string::npos)
        << caller.row(2);
    EXPECT_NE(caller.row(25).find("ML : 500"), std::string::npos) << caller.row(25);

    // A paragraph long enough to wrap, a hard return, and the save through the slash command.
    std::string words = "Scrivlet wraps words as they are typed so that no line is ever longer "
                        "than the screen allows.";
    caller.keys(words);
    ASSERT_TRUE(caller.wait_for("allows."));
    // "the" ends at column 78: "screen" does not fit and goes down with the cursor.
    EXPECT_EQ(caller.row(3).substr(0, 78), words.substr(0, 78));
    EXPECT_EQ(caller.row(4).substr(0, 15), "screen allows. ");
    caller.keys("\r/s\r");
    ASSERT_TRUE(caller.wait_for(" Save message and quit? "));
    caller.keys("y");
    EXPECT_EQ(caller.door().wait(5s), 0);

    // The soft return becomes a space and byte 141; the hard return stays; the empty last line
    // left by "/s" and the closing line end each give CR LF; then the tag without its Ctrl-Z.
    std::string expected = words.substr(0, 78) + soft_return_bytes() +
                           "screen allows.\r\n\r\n\r\n--- The Test Board\r\n";
    EXPECT_EQ(node.dir.read("node/MSGTMP"), expected);
}

TEST(DoorEndToEnd, RemoteCallerOverPipesQuitsAndTheDropFileIsWrittenBack)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Jo Caller", "All", "Pipes");
    node.dir.write("node/MSGTMP", "Quote me.\r\n");
    node.write_door_sys(38400, 10, 30, 24);

    DoorSession caller(node.remote_launch(), 24, 80, false);
    ASSERT_TRUE(caller.wait_for("Scrivlet v3.05", start_limit));
    // A 24-line caller: the key-help line is row 23, the status line row 24; line characters are CP437.
    ASSERT_TRUE(caller.wait_for("ML : 500"));
    EXPECT_EQ(caller.row(23).substr(0, 17), "\xC4\xC4\xC4\xC4 CTRL+O=Save ");
    EXPECT_NE(caller.row(24).find("ML : 500"), std::string::npos);

    caller.keys("Never mind.");
    ASSERT_TRUE(caller.wait_for("Never mind."));
    caller.keys("\x11"); // Ctrl-Q
    ASSERT_TRUE(caller.wait_for(" Quit without saving message? "));
    caller.keys("\r"); // Enter means yes
    EXPECT_EQ(caller.door().wait(5s), 1);
    EXPECT_FALSE(node.dir.exists("node/MSGTMP"));
    std::string drop = node.dir.read("node/DOOR.SYS");
    EXPECT_NE(drop.find("\r\n10\r\n"), std::string::npos) << "security line kept";
    EXPECT_EQ(std::count(drop.begin(), drop.end(), '\n'), 52);
}

TEST(DoorEndToEnd, CallerWhoseEnterIsCrLfGetsOneNewLine)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Jo Caller", "All", "Pipes");
    node.write_door_sys(38400, 10, 30, 24);
    DoorSession caller(node.remote_launch(), 24, 80, false);
    ASSERT_TRUE(caller.wait_for("ML : 500", start_limit));
    // A telnet client's new line, passed on unchanged by the BBS.
    ASSERT_TRUE(caller.step("one\r\n", "one"));
    ASSERT_TRUE(caller.step("two\r\n", "two"));
    EXPECT_EQ(caller.save(), 0);
    EXPECT_EQ(node.dir.read("node/MSGTMP"), "one\r\ntwo\r\n\r\n\r\n");
}

TEST(DoorEndToEnd, LocalBackspaceKeyErasesBackwards)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Sysop", "All", "Keys");
    DoorSession sysop(node.local_launch(), 25, 80, true);
    ASSERT_TRUE(sysop.wait_for("Scrivlet v3.05", start_limit));
    // The terminal's erase key (DEL here, as xterm and tmux send it) is Backspace at the console.
    ASSERT_TRUE(sysop.step("abcd\x7f\x7fX", "abX"));
    EXPECT_EQ(sysop.save(), 0);
    EXPECT_EQ(node.dir.read("node/MSGTMP"), "abX\r\n\r\n");
}

TEST(DoorEndToEnd, LocalRunOnA24RowTerminalKeepsItsBottomLines)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Sysop", "All", "Rows");
    LaunchOptions options = node.local_launch();
    options.rows = 24;
    DoorSession sysop(options, 24, 80, true);
    ASSERT_TRUE(sysop.wait_for("ML : 500", start_limit));
    EXPECT_EQ(sysop.row(23).substr(0, key_help_utf8.size()), key_help_utf8);
    EXPECT_NE(sysop.row(24).find("ML : 500"), std::string::npos);
    EXPECT_NE(sysop.row(1).find("Scrivlet v3.05"), std::string::npos);
}

TEST(DoorEndToEnd, CallerWithA50LineScreenGetsTheLayoutOnAllItsRows)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Jo Caller", "All", "Tall");
    node.write_door_sys(38400, 10, 30, 50);
    DoorSession caller(node.remote_launch(), 50, 80, false);
    ASSERT_TRUE(caller.wait_for("ML : 500", start_limit));
    EXPECT_EQ(caller.row(49).substr(0, 17), "\xC4\xC4\xC4\xC4 CTRL+O=Save ");
    EXPECT_NE(caller.row(50).find("ML : 500"), std::string::npos);
    // 46 text rows: the 46th line is still on the first page.
    for (int line = 0; line < 50; ++line)
        caller.keys("row " + std::to_string(line) + "\r");
    ASSERT_TRUE(caller.wait_for("NL : 51"));
    // Enter on the last text row (48) brought the line before it to the fifth row.
    EXPECT_EQ(caller.row(3).substr(0, 7), "row 41 ");
    EXPECT_EQ(caller.row(11).substr(0, 7), "row 49 ");
    EXPECT_EQ(caller.row(12), std::string(80, ' '));
    EXPECT_EQ(caller.row(49).substr(0, 17), "\xC4\xC4\xC4\xC4 CTRL+O=Save ");
    ASSERT_TRUE(caller.step("\x11", " Quit without saving message? "));
    caller.keys("y");
    EXPECT_EQ(caller.door().wait(5s), 1);
}

TEST(DoorEndToEnd, MaxTimeLimitsTheEditorButTheBbsGetsTheCallersTimeBack)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Jo Caller", "All", "Time");
    node.write_door_sys(38400, 10, 30, 24);
    LaunchOptions options = node.remote_launch();
    options.arguments.insert(options.arguments.end(), {"-MAXTIME", "5"});

    DoorSession caller(options, 24, 80, false);
    ASSERT_TRUE(caller.wait_for("Scrivlet v3.05", start_limit));
    ASSERT_TRUE(caller.step("\x11", " Quit without saving message? "));
    caller.keys("y");
    EXPECT_EQ(caller.door().wait(5s), 1);
    // The door had five of the caller's 30 minutes; the other 25 are still the caller's.
    std::string drop = node.dir.read("node/DOOR.SYS");
    EXPECT_NE(drop.find("\r\n1800\r\n30\r\n"), std::string::npos) << drop;
}

TEST(DoorEndToEnd, CallerHangsUpOnTheSocketAndNothingIsLeftBehind)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Jo Caller", "Sysop", "Socket");
    node.dir.write("node/MSGTMP", "The message being answered.\r\n");
    node.write_door32_sys(2, 7, 38400, 10, 20);

    LaunchOptions options = node.remote_launch("DOOR32.SYS", Link::socket);
    options.socket_fd_number = 7;
    DoorSession caller(options, 24, 80, false);
    // Telnet negotiation the BBS left in the stream must not reach the text.
    caller.keys("\xFF\xFB\x01\xFF\xFD\x03");
    ASSERT_TRUE(caller.wait_for("Scrivlet v3.05", start_limit));
    caller.keys("Half a message");
    ASSERT_TRUE(caller.wait_for("Half a message"));

    caller.door().hang_up();
    // The door notices within a second; lost carrier is errorlevel 0 in the door's table.
    EXPECT_EQ(caller.door().wait(1500ms), 0);
    // The message being answered is not left for the BBS to post as the caller's own.
    EXPECT_FALSE(node.dir.exists("node/MSGTMP"));
    std::vector<std::string> expected = {"DOOR32.SYS", "MSGINF"};
    EXPECT_EQ(node.dir.list("node"), expected);
}

TEST(DoorEndToEnd, HangUpOnAPseudoTerminalRestoresItsSettings)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Jo Caller", "Sysop", "Pty");
    node.write_door_sys(38400, 10, 30, 25);

    LaunchOptions options = node.remote_launch("DOOR.SYS", Link::pty);
    options.environment = {"TERM=xterm"};
    DoorSession caller(options, 25, 80, false);
    ASSERT_TRUE(caller.wait_for("Scrivlet v3.05", start_limit));
    termios raw{};
    ASSERT_EQ(tcgetattr(caller.door().control_fd(), &raw), 0);
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u) << "the door reads the caller raw";

    caller.door().signal(SIGHUP);
    EXPECT_EQ(caller.door().wait(1500ms), 0);
    termios after{};
    ASSERT_EQ(tcgetattr(caller.door().control_fd(), &after), 0);
    EXPECT_NE(after.c_lflag & ICANON, 0u);
    EXPECT_NE(after.c_lflag & ECHO, 0u);
    EXPECT_FALSE(node.dir.exists("node/MSGTMP"));
}
