// The files a sysop adds beside the door, seen through the real program: CENSOR.DAT masks words
// of a public message on save and leaves a private one alone; SCRIVLET.MAC binds F1 in a local run.

#include "tests/e2e/harness/caller_terminal.h"
#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_process.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {
class LocalDoor {
public:
    explicit LocalDoor(const DoorNode& node) : door_(launch(node)), terminal_(25, 80, true) {}

    bool wait_for(const std::string& text, std::chrono::milliseconds limit = 5s)
    {
        return door_.read_until(
            [&](const std::string& output) {
                terminal_.feed(std::string_view(output).substr(fed_));
                fed_ = output.size();
                return terminal_.contains(text);
            },
            limit);
    }
    void send(std::string_view bytes) { door_.send(bytes); }
    int wait_exit() { return door_.wait(5s); }
    std::string screen() const { return terminal_.screen_text(); }

    // Types the text, then Ctrl-O and Y; the run ends with the save.
    int type_and_save(const std::string& text)
    {
        send(text);
        if (!wait_for(text.substr(text.size() > 10 ? text.size() - 10 : 0)))
            return -2;
        send("\x0f");
        if (!wait_for(" Save message and quit? "))
            return -3;
        send("y");
        return wait_exit();
    }

private:
    static LaunchOptions launch(const DoorNode& node)
    {
        LaunchOptions options;
        options.program = node.program();
        options.arguments = {"-L", "-O", node.node()};
        options.directory = node.dir.path(); // the external files directory is the current one
        options.environment = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "TERM=xterm"};
        return options;
    }

    DoorProcess door_;
    CallerTerminal terminal_;
    size_t fed_ = 0;
};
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
        LocalDoor door(node);
        ASSERT_TRUE(door.wait_for("Scrivlet v3.05", 10s)) << door.screen();
        EXPECT_EQ(door.type_and_save("Well darn it, Darn! Darned."), 0) << c.area;
        EXPECT_EQ(node.dir.read("node/MSGTMP"), c.saved) << c.area << " " << c.is_private;
    }
}

TEST(SysopFilesEndToEnd, MacroFileBindsF1InALocalRun)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Sysop", "All", "Macros");
    node.dir.write("SCRIVLET.MAC", "; greetings for the function keys\r\n;\r\nHello from F1\r\nSecond\r\n");
    LocalDoor door(node);
    ASSERT_TRUE(door.wait_for("Scrivlet v3.05", 10s)) << door.screen();
    door.send("\x1bOP"); // F1 as xterm sends it
    ASSERT_TRUE(door.wait_for("Hello from F1")) << door.screen();
    door.send("\x1b[1;2P"); // Shift-F1: the 11th macro, none loaded: the bell, no text
    EXPECT_EQ(door.type_and_save(" and then some."), 0);
    EXPECT_EQ(node.dir.read("node/MSGTMP"), "Hello from F1 and then some.\r\n\r\n");
}
