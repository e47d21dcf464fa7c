// The real door given what a careless sysop or a hostile caller would give it: a configuration
// of an older release, a drop file with a speed of 0 on a connection that is no terminal of the
// sysop's. Each is checked on the caller's screen through libvterm.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {
constexpr auto start_limit = 10s;
constexpr char escape[] = "\x1b";
const std::string caller_menu = " File Command : Info  Save  Abort  New  Quote  AsciiUpload  Help";
const std::string sysop_menu =
    " File Command : Info  Save  Abort  New  Quote  AsciiUpload  Sysop  Help";

// A $SHELL that leaves a mark: the sysop's shell key ran it.
std::string install_marking_shell(const DoorNode& node)
{
    node.dir.write("shell.sh", "#!/bin/sh\ntouch '" + node.dir.file("shell-ran") + "'\n");
    ::chmod(node.dir.file("shell.sh").c_str(), 0755);
    return "SHELL=" + node.dir.file("shell.sh");
}

} // namespace

// A SCRIVLET.CFG of 88 bytes holds the line limit where the current record holds the sysop
// level, one of 82 bytes the inactivity time. A caller whose security equals that value is an
// ordinary caller: the file is read through scrivcfg's conversion (level 90) and left as it was.
TEST(HostileInputEndToEnd, OlderConfigurationGivesNoSysopCommands)
{
    for (const size_t size : {size_t{88}, size_t{82}}) {
        DoorNode node;
        std::string old(size, '\0');
        old[41] = 60; // 60 lines, or 60 seconds
        old[43] = 1;
        node.dir.write("door/SCRIVLET.CFG", old);
        node.write_door_sys(38400, 60, 30, 24);
        DoorSession caller(node.remote_launch(), 24, 80, false);
        ASSERT_TRUE(caller.wait_for("CTRL+U=Quote", start_limit)) << size;
        ASSERT_TRUE(caller.step(escape, caller_menu)) << size;
        ASSERT_TRUE(caller.step(escape, "CTRL+U=Quote"));
        ASSERT_TRUE(caller.step("\x11", " Quit without saving message? "));
        caller.keys("y");
        EXPECT_EQ(caller.door().wait(5s), 1) << size;
        EXPECT_EQ(node.dir.read("door/SCRIVLET.CFG"), old) << "the door never writes it";
    }
}

// A drop file with a speed of 0 makes a local run only on the terminal the door was started from.
// On pipes, a socket or a BBS's pseudo-terminal (the door leading the terminal's session) it is a
// remote run with the caller's own security: no sysop commands, and Alt-J (ESC j, or Meta-j as
// the eighth bit) starts no shell.
TEST(HostileInputEndToEnd, SpeedZeroAwayFromTheSysopsTerminalIsACaller)
{
    const struct {
        const char* name;
        const char* drop_file;
        Link link;
    } cases[] = {
        {"pipes", "DOOR.SYS", Link::pipes},
        {"a BBS's pseudo-terminal", "DOOR.SYS", Link::pty},
        {"a socket", "DOOR32.SYS", Link::socket},
    };
    for (const auto& c : cases) {
        DoorNode node;
        node.write_config({});
        node.write_door_sys(0, 10, 30, 24);
        node.write_door32_sys(2, 7, 0, 10, 30);
        LaunchOptions launch = node.remote_launch(c.drop_file, c.link);
        launch.environment.push_back(install_marking_shell(node));
        DoorSession caller(launch, 24, 80, false);
        ASSERT_TRUE(caller.wait_for("CTRL+U=Quote", start_limit)) << c.name;
        // A caller's ESC j is ESC (the file menu, without the sysop's entry) and a j it ignores.
        ASSERT_TRUE(caller.step("\x1bj", caller_menu)) << c.name;
        ASSERT_TRUE(caller.step(escape, "CTRL+U=Quote"));
        ASSERT_TRUE(caller.step("\xea typed", "typed")) << c.name;
        EXPECT_EQ(caller.save(), 0) << c.name;
        EXPECT_FALSE(node.dir.exists("shell-ran")) << c.name;
        EXPECT_NE(node.dir.read("node/MSGTMP").find("typed"), std::string::npos) << c.name;
    }
}

// The same drop file on the sysop's own terminal (the door a job of a shell there) is the local
// run it always was: the sysop's file commands and the shell key.
TEST(HostileInputEndToEnd, SpeedZeroOnTheSysopsTerminalIsLocal)
{
    DoorNode node;
    node.write_config({});
    node.write_door_sys(0, 10, 30, 24);
    LaunchOptions launch = node.remote_launch("DOOR.SYS", Link::pty);
    launch.shell_job = true;
    launch.environment = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "TERM=xterm", install_marking_shell(node)};
    DoorSession caller(launch, 25, 80, true);
    ASSERT_TRUE(caller.wait_for("CTRL+U=Quote", start_limit));
    ASSERT_TRUE(caller.step(escape, " File Command : Info  Save  Abort  New  Quote  Sysop  Help"));
    ASSERT_TRUE(caller.step(escape, "CTRL+U=Quote"));
    caller.keys("\x1bj");
    for (int i = 0; i < 100 && !node.dir.exists("shell-ran"); ++i)
        caller.door().read_for(20ms);
    EXPECT_TRUE(node.dir.exists("shell-ran"));
    ASSERT_TRUE(caller.wait_for("CTRL+U=Quote"));
    EXPECT_EQ(caller.save(), 0);
}

namespace {
// The C0 controls a hostile header or upload carries that a terminal acts on.
bool holds_hostile_controls(const std::string& bytes)
{
    return bytes.find_first_of(std::string("\x0e\x0f\x0c\x05\x18", 5)) != std::string::npos;
}
} // namespace

// The header of the message being answered is another user's text: SO, SI, FF, ENQ, CAN and BEL
// in it reach the caller's terminal as byte 250, on the prompt line, the information screen and
// the preview, as the text area shows such bytes.
TEST(HostileInputEndToEnd, HeaderControlsAreShownNotObeyed)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Evil\x0eUser\x07", "Jo\x0c" "Caller\x05", "Re:\x18hi\x0e\x0f", "Gen\x07" "eral");
    node.write_door_sys(38400, 10, 30, 25);
    DoorSession caller(node.remote_launch(), 25, 80, false);
    ASSERT_TRUE(caller.wait_for("CTRL+U=Quote", start_limit));
    ASSERT_TRUE(caller.wait_for("Caller\xfa"));
    EXPECT_NE(caller.row(2).find(" Title : Re:\xfahi\xfa\xfa   To : Jo\xfa" "Caller\xfa"), std::string::npos)
        << caller.screen();
    ASSERT_TRUE(caller.step(escape, " File Command : "));
    ASSERT_TRUE(caller.step("i", "<< Press any key to continue >>"));
    EXPECT_TRUE(caller.terminal().contains("Message Area      : Gen\xfa" "eral"));
    EXPECT_TRUE(caller.terminal().contains("Message To        : Jo\xfa" "Caller\xfa"));
    EXPECT_TRUE(caller.terminal().contains("Message From      : Evil\xfaUser\xfa"));
    EXPECT_TRUE(caller.terminal().contains("Message Title     : Re:\xfahi\xfa\xfa"));
    ASSERT_TRUE(caller.step(" ", " File Command : "));
    ASSERT_TRUE(caller.step(escape, "CTRL+U=Quote"));
    ASSERT_TRUE(caller.step("\x17", " View Command : "));
    ASSERT_TRUE(caller.step("p", "[Hit a key]"));
    EXPECT_EQ(caller.row(1).substr(0, 15), "Subj : Re:\xfahi\xfa\xfa");
    EXPECT_EQ(caller.row(2).substr(0, 17), "To   : Jo\xfa" "Caller\xfa");
    EXPECT_EQ(caller.row(3).substr(0, 17), "From : Evil\xfaUser\xfa");
    ASSERT_TRUE(caller.step(" ", "CTRL+U=Quote"));
    EXPECT_FALSE(holds_hostile_controls(caller.door().output()));
    EXPECT_EQ(caller.door().output().find('\x07'), std::string::npos) << "no bell was asked for";
    ASSERT_TRUE(caller.step("\x11", " Quit without saving message? "));
    caller.keys("y");
    EXPECT_EQ(caller.door().wait(5s), 1);
}

// An upload keeps its ANSI colours and drops what would act on every reader's terminal: OSC 52
// (a clipboard write), a DCS request, and SO, FF, BEL, ENQ and CAN. Neither the caller's screen
// nor the saved MSGTMP gets them.
TEST(HostileInputEndToEnd, UploadKeepsArtDropsControlStrings)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Jo Caller", "All", "Upload");
    node.write_door_sys(38400, 10, 30, 25);
    DoorSession caller(node.remote_launch(), 25, 80, false);
    ASSERT_TRUE(caller.wait_for("CTRL+U=Quote", start_limit));
    ASSERT_TRUE(caller.step(escape, " File Command : "));
    ASSERT_TRUE(caller.step("u", " ASCII upload active (press CTRL-Z to deactivate) : 0k"));
    const size_t before_upload = caller.door().output().size();
    caller.keys("Art \x1b[1;31mred\x1b[0m\r\n"
                "\x1b]52;c;SGVsbG8=\x07"
                "\x1bP1$qm\x1b\\"
                "SO\x0e FF\x0c BEL\x07 ENQ\x05 CAN\x18 end\r\n\x1a");
    ASSERT_TRUE(caller.wait_for("SO FF BEL ENQ CAN end"));
    const std::string shown = caller.door().output().substr(before_upload);
    EXPECT_FALSE(holds_hostile_controls(shown));
    EXPECT_EQ(shown.find("\x1b]"), std::string::npos);
    EXPECT_EQ(shown.find("\x1bP"), std::string::npos);
    EXPECT_EQ(caller.save(), 0);
    const std::string saved = node.dir.read("node/MSGTMP");
    EXPECT_NE(saved.find("Art \x1b[1;31mred\x1b[0m\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("SO FF BEL ENQ CAN end\r\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("\x1b]"), std::string::npos);
    EXPECT_EQ(saved.find("\x1bP"), std::string::npos);
    EXPECT_EQ(saved.find("SGVsbG8"), std::string::npos);
    EXPECT_FALSE(holds_hostile_controls(saved));
    EXPECT_EQ(saved.find('\x07'), std::string::npos);
}
