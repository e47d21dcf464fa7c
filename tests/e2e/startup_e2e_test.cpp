// The start of a run against the real door, where a BBS's habits meet it: the node directory
// from SBBSNODE without its final "/", a run in the node directory with neither -O nor SBBSNODE
// that ends before the editor.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr auto start_limit = 10s;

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
