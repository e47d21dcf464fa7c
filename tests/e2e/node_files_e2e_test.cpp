// The node directory's files as another user or an earlier set-up may leave them, against the real
// door: a stale DOOR.SYS beside the BBS's fresh door.sys when -D names the directory (Synchronet's
// -D %n), and symbolic links or FIFOs planted as MSGTMP, MSGINF or the drop file. A node file is
// never read or written through a link of its name; a link of the node directory itself is fine.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <utime.h>

using namespace std::chrono_literals;

namespace {

constexpr auto start_limit = 10s;
constexpr char escape[] = "\x1b";
const std::string caller_menu = " File Command : Info  Save  Abort  New  Quote  AsciiUpload  Help";

void make_older(const std::string& path, time_t seconds)
{
    const utimbuf times{::time(nullptr) - seconds, ::time(nullptr) - seconds};
    ::utime(path.c_str(), &times);
}

bool is_regular(const std::string& path)
{
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(path));
}

} // namespace

// Synchronet with "Lowercase Filename" writes door.sys for this caller (security 10); a DOOR.SYS of
// an earlier set-up (a sysop's security 200) is still there. -D names the node directory: the
// fresh file is the caller's, so no sysop commands, and the old one is left as it was.
TEST(NodeFilesEndToEnd, DropFileDirectoryTakesTheBbssFreshFile)
{
    DoorNode node;
    node.write_config({node.dir.file("door/")});
    node.dir.write("node/msginf", "Jo Caller\r\nAll\r\nRe: lists\r\n3\r\nGeneral\r\nNO\r\n");
    const std::string stale = door_sys_text(38400, 200, 90, 24);
    node.dir.write("node/DOOR.SYS", stale);
    make_older(node.dir.file("node/DOOR.SYS"), 3600);
    node.dir.write("node/door.sys", door_sys_text(38400, 10, 48, 24));
    LaunchOptions options;
    options.program = node.program();
    options.arguments = {"-D", node.node()};
    options.directory = node.dir.path();
    options.environment = {"SBBSNODE=" + node.node()};
    options.link = Link::pipes;
    DoorSession caller(options, 24, 80, false);
    ASSERT_TRUE(caller.wait_for("CTRL+U=Quote", start_limit));
    ASSERT_TRUE(caller.step(escape, caller_menu));
    ASSERT_TRUE(caller.step(escape, "CTRL+U=Quote"));
    ASSERT_TRUE(caller.step("\x11", " Quit without saving message? "));
    caller.keys("y");
    EXPECT_EQ(caller.door().wait(5s), 1);
    EXPECT_EQ(node.dir.read("node/DOOR.SYS"), stale);
}

// What another user may plant as the node's MSGTMP before the caller answers: a link to their
// victim's mail (the quote window has nothing to quote), a link to /dev/zero (a save into it
// would "succeed" and lose the message), a FIFO. The save puts the caller's message into a
// regular MSGTMP of its own, leaving what the link names as it was.
TEST(NodeFilesEndToEnd, APlantedMsgtmpIsNeverFollowed)
{
    const struct {
        const char* name;
        const char* link_to; // "" for a FIFO
    } cases[] = {
        {"a link to another user's mail", "secret"},
        {"a link to /dev/zero", "/dev/zero"},
        {"a FIFO", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DoorNode node;
        node.write_config({});
        node.write_msginf("Jo Caller", "All", "Planted");
        node.write_door_sys(38400, 10, 30, 24);
        node.dir.write("secret", "Another user's private mail.\r\n");
        const std::string msgtmp = node.dir.file("node/MSGTMP");
        const std::string target = c.link_to[0] == '/' ? c.link_to : node.dir.file(c.link_to);
        if (c.link_to[0] == '\0')
            ASSERT_EQ(::mkfifo(msgtmp.c_str(), 0666), 0);
        else
            std::filesystem::create_symlink(target, msgtmp);
        DoorSession caller(node.remote_launch(), 24, 80, false);
        ASSERT_TRUE(caller.wait_for("CTRL+U=Quote", start_limit));
        if (c.link_to == std::string("secret")) {
            ASSERT_TRUE(caller.step("\x15", " Nothing to quote!"));
            EXPECT_EQ(caller.screen().find("private mail"), std::string::npos);
        }
        ASSERT_TRUE(caller.step("My own reply.", "own reply."));
        EXPECT_EQ(caller.save(), 0);
        EXPECT_TRUE(is_regular(msgtmp));
        EXPECT_EQ(node.dir.read("node/MSGTMP"), "My own reply.\r\n\r\n");
        EXPECT_EQ(node.dir.read("secret"), "Another user's private mail.\r\n");
    }
}

// A link as MSGINF is a missing header, a link as the drop file a missing drop file; the node
// directory reached through a link of its own (as BBSes link them) works as ever.
TEST(NodeFilesEndToEnd, LinksAsMsginfOrTheDropFileAreNoFiles)
{
    DoorNode node;
    node.write_config({});
    node.dir.write("secret",
                   "Another user\r\nTheir friend\r\nTheir private subject\r\n1\r\nMail\r\n");
    std::filesystem::create_symlink(node.dir.file("secret"), node.dir.file("node/MSGINF"));
    node.write_door_sys(38400, 10, 30, 24);
    std::filesystem::create_directory_symlink(node.dir.file("node"), node.dir.file("linked"));
    LaunchOptions options = node.remote_launch();
    options.arguments = {"-D", node.dir.file("linked/DOOR.SYS"), "-O", node.dir.file("linked/")};
    DoorSession caller(options, 24, 80, false);
    ASSERT_TRUE(caller.wait_for(" Write/edit message text.", start_limit));
    EXPECT_EQ(caller.screen().find("private subject"), std::string::npos);
    ASSERT_TRUE(caller.step("Through the node's link.", "link."));
    EXPECT_EQ(caller.save(), 0);
    EXPECT_EQ(node.dir.read("node/MSGTMP"), "Through the node's link.\r\n\r\n");

    std::filesystem::rename(node.dir.file("node/DOOR.SYS"), node.dir.file("door.sys"));
    std::filesystem::create_symlink(node.dir.file("door.sys"), node.dir.file("node/DOOR.SYS"));
    node.dir.write("node/MSGTMP", "The message being answered.\r\n");
    DoorProcess door(node.remote_launch());
    EXPECT_EQ(door.wait(start_limit), 1);
    EXPECT_NE(door.output().find("couldn't find drop file"), std::string::npos) << door.output();
    EXPECT_FALSE(node.dir.exists("node/MSGTMP"));
}
