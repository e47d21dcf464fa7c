// Search and replace, the block commands, undo and redo in the real door: a local run in a
// pseudo-terminal, the caller's screen read through libvterm, the saved message read back from
// the node.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {
constexpr auto start_limit = 10s;

class LocalRun {
public:
    LocalRun() : session_(launch(node_), 25, 80, true) {}

    bool wait_for(const std::string& text, std::chrono::milliseconds limit = 8s)
    {
        return session_.wait_for(text, limit);
    }

    // A lone Esc: the door takes Esc as a key of its own only after a pause.
    void send_escape()
    {
        std::this_thread::sleep_for(400ms);
        session_.keys("\x1b");
        std::this_thread::sleep_for(400ms);
    }

    // Ctrl-O and yes: the message is written to the node's MSGTMP and the run ends with 0.
    std::string save()
    {
        EXPECT_EQ(session_.save(10s), 0);
        return node_.dir.read("node/MSGTMP");
    }

    DoorProcess& door() { return session_.door(); }
    std::string row(int number) const { return session_.row(number); }

private:
    static LaunchOptions launch(const DoorNode& node)
    {
        node.write_config({});
        node.write_msginf("Sysop", "All", "Commands");
        return node.local_launch();
    }

    DoorNode node_;
    DoorSession session_;
};

TEST(EditCommandsEndToEnd, ReplaceAsksAtEachPlaceAndKeepsTheCase)
{
    LocalRun run;
    ASSERT_TRUE(run.wait_for("Scrivlet v3.05", start_limit));
    run.door().send("The cat sat on the Cat mat.");
    ASSERT_TRUE(run.wait_for("Cat mat."));
    run.door().send("\x0e"); // Ctrl-N: to column 1, where the replace starts
    run.door().send("\x13");
    ASSERT_TRUE(run.wait_for(" Search Command : "));
    run.door().send("r");
    ASSERT_TRUE(run.wait_for(" Enter text to find : "));
    run.door().send("cat\r");
    ASSERT_TRUE(run.wait_for(" Enter new text : "));
    run.door().send("dog\r");
    ASSERT_TRUE(run.wait_for(" Replace text? Yes/no/quit : "));
    run.door().send("y");
    ASSERT_TRUE(run.wait_for("The dog sat"));
    ASSERT_TRUE(run.wait_for(" Replace text? Yes/no/quit : "));
    run.door().send("y");
    ASSERT_TRUE(run.wait_for(" Replaced 2 text strings."));
    EXPECT_EQ(run.row(3).substr(0, 27), "The dog sat on the Dog mat.");
    ASSERT_TRUE(run.wait_for(" Title : Commands")); // after the message's time
    const std::string saved = run.save();
    EXPECT_EQ(saved.substr(0, 27), "The dog sat on the Dog mat.") << saved;
}

TEST(EditCommandsEndToEnd, CopiedBlockIsPastedTwice)
{
    LocalRun run;
    ASSERT_TRUE(run.wait_for("Scrivlet v3.05", start_limit));
    run.door().send("one two ");
    ASSERT_TRUE(run.wait_for("one two"));
    run.door().send("\x02");
    ASSERT_TRUE(run.wait_for(" Block Command : "));
    run.door().send("c");
    ASSERT_TRUE(run.wait_for(" Position cursor to beginning of block"));
    run.door().send("\x0e\r"); // Ctrl-N (Home), Enter: the block starts at "one"
    ASSERT_TRUE(run.wait_for(" Position cursor to end of block"));
    run.door().send("\x12\x12\x12\r"); // Ctrl-R three times: the block is "one "
    ASSERT_TRUE(run.wait_for(" Block copied to buffer."));
    ASSERT_TRUE(run.wait_for(" Block Command : "));
    run.door().send("p");
    ASSERT_TRUE(run.wait_for(" Place cursor at insert location"));
    run.door().send("\x14\r"); // Ctrl-T (End), Enter
    ASSERT_TRUE(run.wait_for("one two one"));
    ASSERT_TRUE(run.wait_for(" Block Command : "));
    run.door().send("p");
    ASSERT_TRUE(run.wait_for(" Place cursor at insert location"));
    run.door().send("\r");
    ASSERT_TRUE(run.wait_for("one two one one"));
    ASSERT_TRUE(run.wait_for(" Block Command : "));
    run.send_escape();
    ASSERT_TRUE(run.wait_for(" Title : Commands"));
    const std::string saved = run.save();
    EXPECT_EQ(saved.substr(0, 16), "one two one one ") << saved;
}

// The line count on the status line shows each step.
TEST(EditCommandsEndToEnd, UndoAndRedoGoBackAndForthOverTheEdits)
{
    LocalRun run;
    ASSERT_TRUE(run.wait_for("Scrivlet v3.05", start_limit));
    run.door().send("one\rtwo\rthree");
    ASSERT_TRUE(run.wait_for("NL : 3"));
    run.door().send("\x1b[A\x19"); // Up, Ctrl-Y: "two" goes
    ASSERT_TRUE(run.wait_for("NL : 2"));
    run.door().send("\x0c"); // Ctrl-L: it is back
    ASSERT_TRUE(run.wait_for("NL : 3"));
    EXPECT_EQ(run.row(4).substr(0, 3), "two");
    run.door().send("\x1e"); // Ctrl-^: gone again
    ASSERT_TRUE(run.wait_for("NL : 2"));
    run.door().send("\x0c");
    ASSERT_TRUE(run.wait_for("NL : 3"));
    const std::string saved = run.save();
    EXPECT_EQ(saved.substr(0, 15), "one\r\ntwo\r\nthree") << saved;
}

} // namespace
