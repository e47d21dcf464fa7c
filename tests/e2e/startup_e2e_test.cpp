// The start of a run against the real door, where a BBS's habits meet it: the node directory
// from SBBSNODE without its final "/", a run in the node directory with neither -O nor SBBSNODE
// that ends before the editor, SIGTERM and SIGHUP while the door waits on a file another process
// holds.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr auto start_limit = 10s;

// An exclusive lock on a file, as another node writing it holds one: the door's open retries.
class HeldLock {
public:
    explicit HeldLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CLOEXEC))
    {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        held_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &lock) == 0;
    }
    ~HeldLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool held() const { return held_; }

private:
    int fd_;
    bool held_ = false;
};

// Whether the process has its handler for the signal in place (its SigCgt in /proc).
bool catches(pid_t pid, int signal_number)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal_number - 1) & 1) != 0;
    }
    return false;
}

// Until the door has started: its handler for the signal is in place (false when it never came).
bool wait_until_catching(DoorProcess& door, int signal_number)
{
    for (int tries = 0; tries < 200 && !catches(door.pid(), signal_number); ++tries)
        door.read_for(10ms);
    return catches(door.pid(), signal_number);
}

void reply_node(const DoorNode& node)
{
    node.write_config({});
    node.write_msginf("Jo Caller", "All", "Start");
    node.write_door_sys(38400, 10, 30, 24);
    node.dir.write("node/MSGTMP", "The message being answered.\r\n");
}

} // namespace

// SBBSNODE=/x/node1 is the directory /x/node1/, as -O would make it: the message is saved there,
// never beside it as /x/node1MSGTMP.
TEST(StartupEndToEnd, SbbsnodeWithoutItsFinalSlash)
{
    DoorNode node;
    reply_node(node);
    LaunchOptions options = node.remote_launch();
    options.arguments = {"-D", node.node() + "DOOR.SYS"};
    std::string directory = node.node();
    directory.pop_back();
    options.environment = {"SBBSNODE=" + directory};
    DoorSession caller(options, 24, 80, false);
    ASSERT_TRUE(caller.wait_for("ML : 500", start_limit));
    ASSERT_TRUE(caller.step("Saved in the node.", "the node."));
    EXPECT_EQ(caller.save(), 0);
    EXPECT_EQ(node.dir.read("node/MSGTMP").substr(0, 20), "Saved in the node.\r\n");
    // Nothing beside the node (DRAFTS/ is the drafts' directory of the external files directory,
    // the working directory here).
    EXPECT_EQ(node.dir.list(), (std::vector<std::string>{"DRAFTS", "door", "node"}));
}

// The door run in the node directory itself, with neither -O nor SBBSNODE: a quit there removes
// ./MSGTMP, and so does every end before the editor, so that a BBS deciding by the file's presence
// never posts the message being answered. A -F file is never removed.
TEST(StartupEndToEnd, AnEarlyEndInTheNodeDirectoryRemovesItsMsgtmp)
{
    const struct {
        const char* name;
        bool config;
        std::vector<std::string> arguments;
        bool msgtmp_left;
    } cases[] = {
        {"no SCRIVLET.CFG", false, {"-D", "DOOR.SYS"}, false},
        {"the help", true, {"-D", "DOOR.SYS", "-?"}, false},
        {"no drop file", true, {"-D", "missing.sys"}, false},
        {"no drop file, -F", true, {"-D", "missing.sys", "-F", "MSGTMP"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DoorNode node;
        reply_node(node);
        if (!c.config)
            std::filesystem::remove(node.dir.file("door/SCRIVLET.CFG"));
        LaunchOptions options = node.remote_launch();
        options.arguments = c.arguments;
        options.directory = node.node();
        DoorProcess door(options);
        EXPECT_EQ(door.wait(start_limit), 1) << door.output();
        EXPECT_EQ(node.dir.exists("node/MSGTMP"), c.msgtmp_left);
    }
}

// Another process holds SCRIVLET.CFG, SCRIVLET.INI or the drop file while the BBS ends the door
// with SIGTERM or SIGHUP: the door, retrying the open, ends within a second, as for a caller who
// hangs up before the editor (errorlevel 0), and removes the node's MSGTMP as every early end
// does. No file is read in half; the drop file is left as it was.
TEST(StartupEndToEnd, SignalsEndAStartThatWaitsOnAHeldFile)
{
    const char* const held_files[] = {"door/SCRIVLET.CFG", "door/SCRIVLET.INI", "node/DOOR.SYS"};
    for (const char* held : held_files) {
        for (const int signal_number : {SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(held) + " " + strsignal(signal_number));
            DoorNode node;
            reply_node(node);
            node.dir.write("door/SCRIVLET.INI", "HARDCR\n");
            const std::string drop_file = node.dir.read("node/DOOR.SYS");
            const HeldLock lock(node.dir.file(held));
            ASSERT_TRUE(lock.held());
            DoorProcess door(node.remote_launch());
            ASSERT_TRUE(wait_until_catching(door, signal_number));
            door.read_for(200ms); // well into the retries, which wait after the tenth
            door.signal(signal_number);
            EXPECT_EQ(door.wait(1s), 0) << door.output();
            EXPECT_FALSE(node.dir.exists("node/MSGTMP"));
            EXPECT_EQ(node.dir.read("node/DOOR.SYS"), drop_file);
        }
    }
}

// A BBS's cooked pseudo-terminal (ICRNL among its settings) takes the caller's first keys while
// the door is still starting (here it waits on a SCRIVLET.CFG another process holds): their Enters
// arrive as LF, which the editor would take for Ctrl-J. They are read as they were meant, in the
// order typed, before what comes after raw mode.
TEST(StartupEndToEnd, KeysTypedBeforeRawModeKeepTheirEnter)
{
    DoorNode node;
    reply_node(node);
    node.dir.write("node/MSGTMP", "");
    LaunchOptions options = node.remote_launch();
    options.link = Link::pty;
    options.cooked_bbs_terminal = true;
    auto lock = std::make_unique<HeldLock>(node.dir.file("door/SCRIVLET.CFG"));
    ASSERT_TRUE(lock->held());
    DoorSession caller(options, 24, 80, false);
    ASSERT_TRUE(wait_until_catching(caller.door(), SIGTERM));
    caller.keys("abc\rdef\r");
    caller.door().read_for(200ms); // taken by the cooked terminal
    lock.reset();
    ASSERT_TRUE(caller.wait_for("CTRL+U=Quote", start_limit));
    ASSERT_TRUE(caller.step("ghi", "ghi"));
    EXPECT_EQ(caller.save(), 0);
    EXPECT_EQ(node.dir.read("node/MSGTMP"), "abc\r\ndef\r\nghi\r\n\r\n");
}

// A sysop links /usr/local/bin/scrivlet to the installed /opt/scrivlet/bin/scrivlet (here under
// the test's directory): started by the link's path or through PATH, the door reads the
// SCRIVLET.CFG beside the real program (a line limit of 123 tells it from any other).
TEST(StartupEndToEnd, ALinkToTheInstalledProgramFindsItsConfiguration)
{
    DoorNode node;
    reply_node(node);
    std::filesystem::create_directories(node.dir.file("opt/bin"));
    std::filesystem::create_directories(node.dir.file("usr/bin"));
    std::filesystem::copy_file(SCRIVLET_PATH, node.dir.file("opt/bin/scrivlet"));
    ConfigValues values;
    values.max_lines = 123;
    node.dir.write("opt/bin/SCRIVLET.CFG", config_bytes(values));
    std::filesystem::create_symlink(node.dir.file("opt/bin/scrivlet"),
                                    node.dir.file("usr/bin/scrivlet"));
    for (const bool through_path : {false, true}) {
        SCOPED_TRACE(through_path ? "through PATH" : "by path");
        LaunchOptions options = node.remote_launch();
        if (through_path) {
            std::string command = "exec scrivlet";
            for (const std::string& argument : options.arguments)
                command += " '" + argument + "'";
            options.program = "/bin/sh";
            options.arguments = {"-c", command};
            options.environment = {"PATH=" + node.dir.file("usr/bin") + ":/usr/bin:/bin"};
        } else {
            options.program = node.dir.file("usr/bin/scrivlet");
        }
        DoorSession caller(options, 24, 80, false);
        ASSERT_TRUE(caller.wait_for("ML : 123", start_limit));
        ASSERT_TRUE(caller.step("\x11", " Quit without saving message? "));
        caller.keys("y");
        EXPECT_EQ(caller.door().wait(5s), 1);
        node.dir.write("node/MSGTMP", "The message being answered.\r\n");
    }
}

// Under a BBS's pseudo-terminal bridge standard error is the caller's terminal: a line of
// SCRIVLET.INI reported there shows its control bytes as text and sends none of them (here a
// switch to blinking text), and a value out of range is reported, not taken.
TEST(StartupEndToEnd, SettingsFileReportsReachTheTerminalAsText)
{
    DoorNode node;
    reply_node(node);
    node.dir.write("door/SCRIVLET.INI", "ROWS 999\rHARD\x1b[5m\x07" "CR\r");
    LaunchOptions options = node.remote_launch();
    options.link = Link::pty;
    DoorSession caller(options, 24, 80, false);
    ASSERT_TRUE(caller.wait_for("CTRL+U=Quote", start_limit));
    const std::string& sent = caller.door().output();
    EXPECT_NE(sent.find("SCRIVLET.INI line 1: ROWS 999 is not a number from 6 to 100"),
              std::string::npos);
    EXPECT_NE(sent.find("SCRIVLET.INI line 2: HARD\\x1B[5m\\x07CR is not a setting"),
              std::string::npos);
    EXPECT_EQ(sent.find("HARD\x1b"), std::string::npos);
    EXPECT_EQ(caller.row(23).substr(0, 4), "\xC4\xC4\xC4\xC4") << "24 rows, not 999";
    caller.door().signal(SIGTERM);
    EXPECT_EQ(caller.door().wait(1s), 0);
}
