// FIFOs planted in the place of the door's input files, against the real door. Opening never
// waits: each FIFO is a file that cannot be opened, with that file's usual handling (the defaults,
// a clear message, or the end of the run for the files the door cannot do without), and SIGTERM
// ends the run at once afterwards.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace std::chrono_literals;

namespace {
constexpr auto start_limit = 10s;
const std::string shipped_dictionary = std::string(SCRIV_BINARY_DIR) + "/share/SCRIVLET.DIC";

struct FifoCase {
    const char* name;
    const char* fifo;                 // in the door's directory tree
    std::vector<std::string> options; // added to the command line
    std::string keys;                 // what makes the door open it
    std::string shown;                // on the caller's screen afterwards
};

// A remote caller over pipes (user 7 of the BBS); the external files are in the door's current
// directory.
void set_up(DoorNode& node)
{
    node.write_config({});
    node.write_msginf("Jo Caller", "All", "Fifos");
    node.write_door_sys(38400, 10, 30, 24);
    node.dir.write("node/MSGTMP", "The message being answered.\r\n");
    std::filesystem::copy_file(shipped_dictionary, node.dir.file("SCRIVLET.DIC"));
}

void plant_fifo(const DoorNode& node, const std::string& name)
{
    std::filesystem::remove(node.dir.file(name));
    ASSERT_EQ(mkfifo(node.dir.file(name).c_str(), 0666), 0) << name;
}

} // namespace

TEST(SpecialFilesEndToEnd, FifosAsInputFilesNeverHoldTheDoor)
{
    const FifoCase cases[] = {
        {"MSGINF", "node/MSGINF", {}, "", " Write/edit message text."},
        {"CENSOR.DAT", "CENSOR.DAT", {}, "", "Title : Fifos   To : All"},
        {"MSGTMP as quote source", "node/MSGTMP", {}, "\x15", " Nothing to quote!"},
        {"QUOTES.TXT", "node/QUOTES.TXT", {}, "\x15", " Nothing to quote!"},
        {"help screen", "SVHELP04.HLP", {}, "\x10g", "<< Press any key to continue >>"},
        {"dictionary", "SCRIVLET.DIC", {}, "wrod \x0b", "Dictionary not available"},
        {"personal word file", "7.DIC", {}, "wrod \x0b", " SpellChk Command : "},
        {"-F file", "letter.txt", {"-F", "letter.txt"}, "", "Title : Fifos   To : All"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DoorNode node;
        set_up(node);
        plant_fifo(node, c.fifo);
        LaunchOptions options = node.remote_launch();
        options.arguments.insert(options.arguments.end(), c.options.begin(), c.options.end());
        if (std::string(c.name) == "QUOTES.TXT")
            options.environment = {"SBBSNODE=" + node.node()};
        DoorSession caller(options, 24, 80, false);
        ASSERT_TRUE(caller.wait_for("Scrivlet v3.05", start_limit));
        caller.keys(c.keys);
        EXPECT_TRUE(caller.wait_for(c.shown));
        caller.door().signal(SIGTERM);
        EXPECT_EQ(caller.door().wait(1s), 0);
    }
}

// The configuration and the drop file are the two the door cannot run without.
TEST(SpecialFilesEndToEnd, FifosAsTheConfigurationOrTheDropFileEndTheRunWithTheirMessage)
{
    const struct {
        const char* fifo;
        const char* said;
    } cases[] = {
        {"door/SCRIVLET.CFG", "Could not find SCRIVLET.CFG!"},
        {"node/DOOR.SYS", "Scrivlet couldn't find drop file, program aborted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fifo);
        DoorNode node;
        set_up(node);
        plant_fifo(node, c.fifo);
        DoorProcess door(node.remote_launch());
        EXPECT_EQ(door.wait(start_limit), 1);
        EXPECT_NE(door.output().find(c.said), std::string::npos) << door.output();
    }
}

// The files of a save: a tag file, and a tagline file that is no file (no tagline is offered).
// The message is saved all the same.
TEST(SpecialFilesEndToEnd, FifoTagAndTaglineFilesLeaveTheSaveWhole)
{
    DoorNode node;
    set_up(node);
    plant_fifo(node, "SIG.TAG");
    plant_fifo(node, "SCRVTAGS.DAT");
    DoorSession caller(node.remote_launch(), 24, 80, false);
    ASSERT_TRUE(caller.wait_for("Scrivlet v3.05", start_limit));
    ASSERT_TRUE(caller.step("Saved in spite of them.", "Saved in spite of them."));
    EXPECT_EQ(caller.save(), 0);
    EXPECT_EQ(node.dir.read("node/MSGTMP").substr(0, 25), "Saved in spite of them.\r\n");
}

// The macro file is read in a local run only.
TEST(SpecialFilesEndToEnd, FifoMacroFileInALocalRun)
{
    DoorNode node;
    set_up(node);
    plant_fifo(node, "SCRIVLET.MAC");
    DoorSession sysop(node.local_launch(), 25, 80, true);
    ASSERT_TRUE(sysop.wait_for("CTRL+U=Quote", start_limit));
    sysop.door().signal(SIGTERM);
    EXPECT_EQ(sysop.door().wait(1s), 0);
}
