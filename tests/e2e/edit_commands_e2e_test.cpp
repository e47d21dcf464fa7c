// Search and replace and the block commands in the real door: a local run in a pseudo-terminal,
// the caller's screen read through libvterm, the saved message read back from the node.

#include "tests/e2e/harness/caller_terminal.h"
#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_process.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {
constexpr auto start_limit = 10s;

class LocalRun {
public:
    LocalRun()
    {
        node_.write_config({});
        node_.write_msginf("Sysop", "All", "Commands");
        LaunchOptions options;
        options.program = node_.program();
        options.arguments = {"-L", "-O", node_.node()};
        options.directory = node_.dir.path();
        options.environment = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "TERM=xterm"};
        options.link = Link::pty;
        door_ = std::make_unique<DoorProcess>(options);
    }

    // Feeds what the door sent into the terminal until the screen shows the text.
    bool wait_for(const std::string& text, std::chrono::milliseconds limit = 8s)
    {
        return door_->read_until(
            [&](const std::string& output) {
                terminal_.feed(std::string_view(output).substr(fed_));
                fed_ = output.size();
                return terminal_.contains(text);
            },
            limit);
    }

    // A lone Esc: the door takes Esc as a key of its own only after a pause.
    void send_escape()
    {
        std::this_thread::sleep_for(400ms);
        door_->send("\x1b");
        std::this_thread::sleep_for(400ms);
    }

    // Ctrl-O and yes: the message is written to the node's MSGTMP and the run ends with 0.
    std::string save()
    {
        door_->send("\x0f");
        EXPECT_TRUE(wait_for(" Save message and quit? ")) << screen();
        door_->send("y");
        EXPECT_EQ(door_->wait(10s), 0);
        return node_.dir.read("node/MSGTMP");
    }

    DoorProcess& door() { return *door_; }
    std::string screen() const { return terminal_.screen_text(); }
    std::string row(int number) const { return terminal_.row(number); }

private:
    DoorNode node_;
    std::unique_ptr<DoorProcess> door_;
    CallerTerminal terminal_{25, 80, true};
    size_t fed_ = 0;
};

TEST(EditCommandsEndToEnd, ReplaceAsksAtEachPlaceAndKeepsTheCase)
{
    LocalRun run;
    ASSERT_TRUE(run.wait_for("Scrivlet v3.05", start_limit)) << run.screen();
    run.door().send("The cat sat on the Cat mat.");
    ASSERT_TRUE(run.wait_for("Cat mat.")) << run.screen();
    run.door().send("\x0e"); // Ctrl-N: to column 1, where the replace starts
    run.door().send("\x13");
    ASSERT_TRUE(run.wait_for(" Search Command : ")) << run.screen();
    run.door().send("r");
    ASSERT_TRUE(run.wait_for(" Enter text to find : ")) << run.screen();
    run.door().send("cat\r");
    ASSERT_TRUE(run.wait_for(" Enter new text : ")) << run.screen();
    run.door().send("dog\r");
    ASSERT_TRUE(run.wait_for(" Replace text? Yes/no/quit : ")) << run.screen();
    run.door().send("y");
    ASSERT_TRUE(run.wait_for("The dog sat")) << run.screen();
    ASSERT_TRUE(run.wait_for(" Replace text? Yes/no/quit : ")) << run.screen();
    run.door().send("y");
    ASSERT_TRUE(run.wait_for(" Replaced 2 text strings.")) << run.screen();
    EXPECT_EQ(run.row(3).substr(0, 27), "The dog sat on the Dog mat.");
    ASSERT_TRUE(run.wait_for(" Title : Commands")) << run.screen(); // after the message's time
    const std::string saved = run.save();
    EXPECT_EQ(saved.substr(0, 27), "The dog sat on the Dog mat.") << saved;
}

TEST(EditCommandsEndToEnd, CopiedBlockIsPastedTwice)
{
    LocalRun run;
    ASSERT_TRUE(run.wait_for("Scrivlet v3.05", start_limit)) << run.screen();
    run.door().send("one two ");
    ASSERT_TRUE(run.wait_for("one two")) << run.screen();
    run.door().send("\x02");
    ASSERT_TRUE(run.wait_for(" Block Command : ")) << run.screen();
    run.door().send("c");
    ASSERT_TRUE(run.wait_for(" Position cursor to beginning of block")) << run.screen();
    run.door().send("\x0e\r"); // Ctrl-N (Home), Enter: the block starts at "one"
    ASSERT_TRUE(run.wait_for(" Position cursor to end of block")) << run.screen();
    run.door().send("\x12\x12\x12\r"); // Ctrl-R three times: the block is "one "
    ASSERT_TRUE(run.wait_for(" Block copied to buffer.")) << run.screen();
    ASSERT_TRUE(run.wait_for(" Block Command : ")) << run.screen();
    run.door().send("p");
    ASSERT_TRUE(run.wait_for(" Place cursor at insert location")) << run.screen();
    run.door().send("\x14\r"); // Ctrl-T (End), Enter
    ASSERT_TRUE(run.wait_for("one two one")) << run.screen();
    ASSERT_TRUE(run.wait_for(" Block Command : ")) << run.screen();
    run.door().send("p");
    ASSERT_TRUE(run.wait_for(" Place cursor at insert location")) << run.screen();
    run.door().send("\r");
    ASSERT_TRUE(run.wait_for("one two one one")) << run.screen();
    ASSERT_TRUE(run.wait_for(" Block Command : ")) << run.screen();
    run.send_escape();
    ASSERT_TRUE(run.wait_for(" Title : Commands")) << run.screen();
    const std::string saved = run.save();
    EXPECT_EQ(saved.substr(0, 16), "one two one one ") << saved;
}

} // namespace
