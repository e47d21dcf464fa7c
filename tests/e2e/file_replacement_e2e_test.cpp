// The files the real door replaces (MSGTMP, a -F file, the drop file) are replaced whole or not at
// all: a full disk and a directory where no temporary file can be made leave the old file byte for
// byte, temporaries of a run killed half-way through a save go at the next start, and a drop file
// of any size is written back whole.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {
constexpr auto start_limit = 10s;
constexpr int nobody = 65534;
const std::string answered = "The message being answered.\r\n";

void set_up(DoorNode& node)
{
    node.write_config({});
    node.write_msginf("Jo Caller", "All", "Faults");
    node.write_door_sys(38400, 10, 30, 24);
    node.dir.write("node/MSGTMP", answered);
}

// Types a reply and asks for the save, which fails: the message, a key, errorlevel 1.
int failed_save(DoorSession& caller)
{
    if (!caller.wait_for("Scrivlet v3.05", start_limit) ||
        !caller.step("A reply with nowhere to go.", "A reply with nowhere to go.") ||
        !caller.step("\x0f", " Save message and quit? ") ||
        !caller.step("y", "ERROR!  Unable to open file, notify sysop."))
        return -1;
    caller.keys(" ");
    return caller.door().wait(5s);
}

void set_age(const std::string& path, std::time_t seconds_ago)
{
    const std::time_t then = std::time(nullptr) - seconds_ago;
    const timespec times[2] = {{then, 0}, {then, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

} // namespace

// The node directory belongs to the BBS; the door may write MSGTMP but create nothing beside it.
// Root creates files anywhere, so under root the door runs as an ordinary user, from a copy of
// the program that user may start.
TEST(FileReplacementEndToEnd, NoRoomForATemporaryFileLeavesMsgtmpByteForByte)
{
    DoorNode node;
    set_up(node);
    fs::remove(node.program());
    fs::copy_file(SCRIVLET_PATH, node.program());
    for (const std::string& path : {node.dir.path(), node.dir.file("door")})
        chmod(path.c_str(), 0755);
    chmod(node.dir.file("node/MSGTMP").c_str(), 0666);
    chmod(node.dir.file("node").c_str(), 0555);
    LaunchOptions options = node.remote_launch();
    options.run_as_user = nobody;
    DoorSession caller(options, 24, 80, false);
    EXPECT_EQ(failed_save(caller), 1);
    chmod(node.dir.file("node").c_str(), 0755);
    EXPECT_EQ(node.dir.read("node/MSGTMP"), answered);
    const std::vector<std::string> untouched = {"DOOR.SYS", "MSGINF", "MSGTMP"};
    EXPECT_EQ(node.dir.list("node"), untouched);
}

// A disk with no room left (a file-size limit of nothing): the temporary file cannot be written.
// A -F file stays as it was; the node's MSGTMP goes, as after every run without a save, so that
// the BBS never posts the message being answered as the caller's own. No temporary file is left.
TEST(FileReplacementEndToEnd, AFullDiskRefusesTheSaveAndLeavesNoTemporary)
{
    for (bool option_file : {true, false}) {
        SCOPED_TRACE(option_file ? "-F file" : "MSGTMP");
        DoorNode node;
        set_up(node);
        node.dir.write("letters/letter.txt", "The sysop's letter.\r\n");
        LaunchOptions options = node.remote_launch();
        if (option_file)
            options.arguments.insert(options.arguments.end(),
                                     {"-F", node.dir.file("letters/letter.txt")});
        options.file_size_limit = 0;
        DoorSession caller(options, 24, 80, false);
        EXPECT_EQ(failed_save(caller), 1);
        EXPECT_EQ(node.dir.read("letters/letter.txt"), "The sysop's letter.\r\n");
        EXPECT_EQ(node.dir.list("letters"), std::vector<std::string>{"letter.txt"});
        const std::vector<std::string> node_files =
            option_file ? std::vector<std::string>{"DOOR.SYS", "MSGINF", "MSGTMP"}
                        : std::vector<std::string>{"DOOR.SYS", "MSGINF"};
        EXPECT_EQ(node.dir.list("node"), node_files);
        if (option_file) {
            EXPECT_EQ(node.dir.read("node/MSGTMP"), answered);
        }
    }
}

// A run killed half-way through a save leaves its temporary file; the next run removes those of
// MSGTMP, of the -F file and of the drop file once they are an hour old, and nothing else.
TEST(FileReplacementEndToEnd, StaleTemporariesGoAtTheNextStart)
{
    DoorNode node;
    set_up(node);
    node.dir.write("letters/letter.txt", "The sysop's letter.\r\n");
    const std::vector<std::string> stale = {"node/.MSGTMP.kIll3d", "node/.DOOR.SYS.kIll3d",
                                            "letters/.letter.txt.kIll3d"};
    for (const std::string& name : stale) {
        node.dir.write(name, "half a save");
        set_age(node.dir.file(name), 7200);
    }
    node.dir.write("node/.MSGTMP.n0w0n3", "another node saving right now");
    node.dir.write("node/.MSGINF.kIll3d", "not the door's");
    set_age(node.dir.file("node/.MSGINF.kIll3d"), 7200);
    LaunchOptions options = node.remote_launch();
    options.arguments.insert(options.arguments.end(), {"-F", node.dir.file("letters/letter.txt")});
    DoorSession caller(options, 24, 80, false);
    ASSERT_TRUE(caller.wait_for("Scrivlet v3.05", start_limit));
    for (const std::string& name : stale)
        EXPECT_FALSE(node.dir.exists(name)) << name;
    EXPECT_TRUE(node.dir.exists("node/.MSGTMP.n0w0n3"));
    EXPECT_TRUE(node.dir.exists("node/.MSGINF.kIll3d"));
    ASSERT_TRUE(caller.step("\x11", " Quit without saving message? "));
    caller.keys("y");
    EXPECT_EQ(caller.door().wait(5s), 1);
}

TEST(FileReplacementEndToEnd, AMegabyteDropFileIsWrittenBackWhole)
{
    DoorNode node;
    set_up(node);
    std::string extra;
    while (extra.size() < 1024 * 1024)
        extra += "A line the BBS keeps for another door, " + std::to_string(extra.size()) + "\r\n";
    const std::string before = node.dir.read("node/DOOR.SYS");
    node.dir.write("node/DOOR.SYS", before + extra);
    LaunchOptions options = node.remote_launch();
    options.arguments.insert(options.arguments.end(), {"-TIMELEFT", "20"});
    DoorSession caller(options, 24, 80, false);
    ASSERT_TRUE(caller.wait_for("Scrivlet v3.05", start_limit));
    ASSERT_TRUE(caller.step("\x11", " Quit without saving message? "));
    caller.keys("y");
    EXPECT_EQ(caller.door().wait(5s), 1);
    // The caller's time is written back (20 minutes, as -TIMELEFT said) and every byte after it.
    std::string expected = before;
    expected.replace(expected.find("\r\n1800\r\n30\r\n"), 12, "\r\n1200\r\n20\r\n");
    const std::string after = node.dir.read("node/DOOR.SYS");
    EXPECT_EQ(after.size(), expected.size() + extra.size());
    EXPECT_TRUE(after == expected + extra);
}
