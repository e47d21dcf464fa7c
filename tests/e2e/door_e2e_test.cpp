// The real door, started as a BBS starts it: in a pseudo-terminal for a local run, over pipes with
// a DOOR.SYS and over an inherited socket with a DOOR32.SYS for remote callers. The caller's screen
// is read through libvterm; the files left in the node and the exit status are checked.

#include "tests/e2e/harness/caller_terminal.h"
#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <termios.h>

using namespace std::chrono_literals;

namespace {
constexpr auto start_limit = 10s;
const std::string key_help_utf8 = "\u2500\u2500\u2500\u2500 CTRL+O=Save ";

std::string soft_return_bytes() { return std::string(" \x8D", 2); }

// Feeds what the door sent so far into the terminal and waits until the screen shows text.
bool wait_for_screen(DoorProcess& door, CallerTerminal& terminal, const std::string& text,
                     std::chrono::milliseconds limit = 5s)
{
    size_t fed = 0;
    return door.read_until(
        [&](const std::string& output) {
            terminal.feed(std::string_view(output).substr(fed));
            fed = output.size();
            return terminal.contains(text);
        },
        limit);
}

LaunchOptions local_launch(const DoorNode& node)
{
    LaunchOptions options;
    options.program = node.program();
    options.arguments = {"-L", "-O", node.node()};
    options.directory = node.dir.path();
    options.environment = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "TERM=xterm"};
    options.link = Link::pty;
    return options;
}
} // namespace

TEST(DoorEndToEnd, MissingConfigurationEndsBeforeTheKitStarts)
{
    DoorNode node;
    LaunchOptions options = local_launch(node);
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

    DoorProcess door(local_launch(node));
    CallerTerminal terminal(25, 80, true);
    ASSERT_TRUE(wait_for_screen(door, terminal, "Scrivlet v3.05", start_limit)) << terminal.screen_text();
    ASSERT_TRUE(wait_for_screen(door, terminal, key_help_utf8)) << terminal.screen_text();
    ASSERT_TRUE(wait_for_screen(door, terminal, "To : Jo Caller")) << terminal.screen_text();
    EXPECT_NE(terminal.row(2).find(" Title : Re: hello   To : Jo Caller"), std::string::npos)
        << terminal.row(2);
    EXPECT_NE(terminal.row(25).find("ML : 500"), std::string::npos) << terminal.row(25);

    // A paragraph long enough to wrap, a hard return, and the save through the slash command.
    std::string words = "Scrivlet wraps words as they are typed so that no line is ever longer "
                        "than the screen allows.";
    door.send(words);
    ASSERT_TRUE(wait_for_screen(door, terminal, "allows.")) << terminal.screen_text();
    // "the" ends at column 78: "screen" does not fit and goes down with the cursor.
    EXPECT_EQ(terminal.row(3).substr(0, 78), words.substr(0, 78));
    EXPECT_EQ(terminal.row(4).substr(0, 15), "screen allows. ");
    door.send("\r/s\r");
    ASSERT_TRUE(wait_for_screen(door, terminal, " Save message and quit? ")) << terminal.screen_text();
    door.send("y");
    EXPECT_EQ(door.wait(5s), 0);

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

    LaunchOptions options;
    options.program = node.program();
    options.arguments = {"-D", node.node() + "DOOR.SYS", "-O", node.node()};
    options.directory = node.dir.path();
    options.link = Link::pipes;
    DoorProcess door(options);
    CallerTerminal terminal(24, 80, false);
    ASSERT_TRUE(wait_for_screen(door, terminal, "Scrivlet v3.05", start_limit)) << terminal.screen_text();
    // A 24-line caller: the key-help line is row 23, the status line row 24; line characters are CP437.
    ASSERT_TRUE(wait_for_screen(door, terminal, "ML : 500")) << terminal.screen_text();
    EXPECT_EQ(terminal.row(23).substr(0, 17), "\xC4\xC4\xC4\xC4 CTRL+O=Save ");
    EXPECT_NE(terminal.row(24).find("ML : 500"), std::string::npos);

    door.send("Never mind.");
    ASSERT_TRUE(wait_for_screen(door, terminal, "Never mind.")) << terminal.screen_text();
    door.send("\x11"); // Ctrl-Q
    ASSERT_TRUE(wait_for_screen(door, terminal, " Quit without saving message? ")) << terminal.screen_text();
    door.send("\r"); // Enter means yes
    EXPECT_EQ(door.wait(5s), 1);
    EXPECT_FALSE(node.dir.exists("node/MSGTMP"));
    std::string drop = node.dir.read("node/DOOR.SYS");
    EXPECT_NE(drop.find("\r\n10\r\n"), std::string::npos) << "security line kept";
    EXPECT_EQ(std::count(drop.begin(), drop.end(), '\n'), 52);
}

TEST(DoorEndToEnd, CallerHangsUpOnTheSocketAndNothingIsLeftBehind)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Jo Caller", "Sysop", "Socket");
    node.dir.write("node/MSGTMP", "The message being answered.\r\n");
    node.write_door32_sys(2, 7, 38400, 10, 20);

    LaunchOptions options;
    options.program = node.program();
    options.arguments = {"-D", node.node() + "DOOR32.SYS", "-O", node.node()};
    options.directory = node.dir.path();
    options.link = Link::socket;
    options.socket_fd_number = 7;
    DoorProcess door(options);
    CallerTerminal terminal(24, 80, false);
    // Telnet negotiation the BBS left in the stream must not reach the text.
    door.send("\xFF\xFB\x01\xFF\xFD\x03");
    ASSERT_TRUE(wait_for_screen(door, terminal, "Scrivlet v3.05", start_limit)) << terminal.screen_text();
    door.send("Half a message");
    ASSERT_TRUE(wait_for_screen(door, terminal, "Half a message")) << terminal.screen_text();

    door.hang_up();
    // The door notices within a second; lost carrier is errorlevel 0 in the door's table.
    EXPECT_EQ(door.wait(1500ms), 0);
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

    LaunchOptions options;
    options.program = node.program();
    options.arguments = {"-D", node.node() + "DOOR.SYS", "-O", node.node()};
    options.directory = node.dir.path();
    options.environment = {"TERM=xterm"};
    options.link = Link::pty;
    DoorProcess door(options);
    CallerTerminal terminal(25, 80, false);
    ASSERT_TRUE(wait_for_screen(door, terminal, "Scrivlet v3.05", start_limit)) << terminal.screen_text();
    termios raw{};
    ASSERT_EQ(tcgetattr(door.control_fd(), &raw), 0);
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u) << "the door reads the caller raw";

    door.signal(SIGHUP);
    EXPECT_EQ(door.wait(1500ms), 0);
    termios after{};
    ASSERT_EQ(tcgetattr(door.control_fd(), &after), 0);
    EXPECT_NE(after.c_lflag & ICANON, 0u);
    EXPECT_NE(after.c_lflag & ECHO, 0u);
    EXPECT_FALSE(node.dir.exists("node/MSGTMP"));
}
