// The files a sysop adds beside the door, seen through the real program: CENSOR.DAT masks words
// of a public message on save and leaves a private one alone; SCRIVLET.MAC binds F1 in a local run.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {
// Types the text, then Ctrl-O and Y; the run ends with the save. The external files directory is
// the door's current one.
int type_and_save(DoorSession& door, const std::string& text)
{
    if (!door.step(text, text.substr(text.size() > 10 ? text.size() - 10 : 0)))
        return -2;
    return door.save();
}
} // namespace

TEST(SysopFilesEndToEnd, CensoredWordsAreMaskedInAPublicMessageOnly)
{
    struct Case {
        const char* area;
        const char* is_private;
        const char* saved;
    };
    const Case cases[] = {
        {"General", "NO", "Well **** it, ****! Darned.\r\n\r\n"},
        {"NetMail", "NO", "Well darn it, Darn! Darned.\r\n\r\n"},
        {"General", "YES", "Well darn it, Darn! Darned.\r\n\r\n"},
    };
    for (const Case& c : cases) {
        DoorNode node;
        node.write_config({});
        node.write_msginf("Jo Caller", "All", "Language", c.area, c.is_private);
        node.dir.write("CENSOR.DAT", "darn\r\n");
        DoorSession door(node.local_launch(), 25, 80, true);
        ASSERT_TRUE(door.wait_for("Scrivlet v3.05", 10s));
        EXPECT_EQ(type_and_save(door, "Well darn it, Darn! Darned."), 0) << c.area;
        EXPECT_EQ(node.dir.read("node/MSGTMP"), c.saved) << c.area << " " << c.is_private;
    }
}

TEST(SysopFilesEndToEnd, MacroFileBindsF1InALocalRun)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Sysop", "All", "Macros");
    node.dir.write("SCRIVLET.MAC", "; greetings for the function keys\r\n;\r\nHello from F1\r\nSecond\r\n");
    DoorSession door(node.local_launch(), 25, 80, true);
    ASSERT_TRUE(door.wait_for("Scrivlet v3.05", 10s));
    door.keys("\x1bOP"); // F1 as xterm sends it
    ASSERT_TRUE(door.wait_for("Hello from F1"));
    door.keys("\x1b[1;2P"); // Shift-F1: the 11th macro, none loaded: the bell, no text
    EXPECT_EQ(type_and_save(door, " and then some."), 0);
    EXPECT_EQ(node.dir.read("node/MSGTMP"), "Hello from F1 and then some.\r\n\r\n");
}
