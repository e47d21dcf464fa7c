// The quote window of the real door in a pseudo-terminal: the caller opens it with Ctrl-U, quotes
// five lines with repeated Enter, leaves with Q, types a reply and saves. Without SBBSNODE the lines
// come from the node's MSGTMP, marked " > "; with SBBSNODE they come from QUOTES.TXT with " > " in
// front.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace std::chrono_literals;

namespace {
constexpr auto start_limit = 10s;

std::string numbered_lines(const std::string& word, int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += word + " " + std::to_string(i) + "\r\n";
    return text;
}

// Ctrl-U, five Enters, Q, a line of reply, Ctrl-O and Y; returns the door's exit status, or -1
// when a screen did not come.
int quote_five_lines_and_save(const LaunchOptions& options, const std::string& first,
                              const std::string& sixth, const std::vector<std::string>& quoted)
{
    DoorSession caller(options, 25, 80, true);
    if (!caller.wait_for("CTRL+U=Quote", start_limit) || !caller.step("\x15", "[ENTER]=Quote line"))
        return -1;
    EXPECT_EQ(caller.row(9).substr(0, 3 + first.size()), "-> " + first);
    // The selection moves on past the five quoted lines.
    if (!caller.step("\r\r\r\r\r", "-> " + sixth) || !caller.step("q", "CTRL+U=Quote") ||
        !caller.step("My reply.", "My reply."))
        return -1;
    for (size_t i = 0; i < quoted.size(); ++i)
        EXPECT_EQ(caller.row(static_cast<int>(i) + 3).substr(0, quoted[i].size()), quoted[i]);
    EXPECT_EQ(caller.row(8).substr(0, 9), "My reply.") << caller.screen();
    return caller.save();
}

std::vector<std::string> five(const std::string& prefix)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= 5; ++i)
        lines.push_back(prefix + std::to_string(i));
    return lines;
}
} // namespace

TEST(QuoteEndToEnd, FiveLinesFromMsgtmpAreQuotedAndSaved)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Jo Caller", "Sysop", "Re: lines");
    node.dir.write("node/MSGTMP", numbered_lines("Original line", 8));

    EXPECT_EQ(quote_five_lines_and_save(node.local_launch(), "Original line 1", "Original line 6",
                                        five(" > Original line ")), 0);
    EXPECT_EQ(node.dir.read("node/MSGTMP"),
              numbered_lines(" > Original line", 5) + "My reply.\r\n\r\n");
}

TEST(QuoteEndToEnd, WithSbbsnodeTheLinesComeFromQuotesTxtWithThePrefix)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Jo Caller", "Sysop", "Re: quotes");
    node.dir.write("node/QUOTES.TXT", numbered_lines("Quoted", 7));
    node.dir.write("node/MSGTMP", "not the quote source\r\n");

    LaunchOptions options = node.local_launch();
    options.arguments = {"-L"};
    options.environment.push_back("SBBSNODE=" + node.node());
    EXPECT_EQ(quote_five_lines_and_save(options, "Quoted 1", "Quoted 6", five(" > Quoted ")), 0);
    std::string expected;
    for (int i = 1; i <= 5; ++i)
        expected += " > Quoted " + std::to_string(i) + "\r\n";
    EXPECT_EQ(node.dir.read("node/MSGTMP"), expected + "My reply.\r\n\r\n");
}

// A caller whose page length is longer than the 25 rows the door's kit shows gets the editor and
// the quote window on the first 25: the bottom lines stay on screen and paging shows every line.
TEST(QuoteEndToEnd, CallerWithALongerPageGetsTheWindowOnAllItsRows)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Jo Caller", "Sysop", "Re: long page");
    node.dir.write("node/MSGTMP", numbered_lines("Source", 40));
    node.write_door_sys(38400, 10, 30, 40);

    DoorSession caller(node.remote_launch(), 40, 80, false);
    ASSERT_TRUE(caller.wait_for("ML : 500", start_limit));
    EXPECT_EQ(caller.row(39).substr(0, 17), "\xC4\xC4\xC4\xC4 CTRL+O=Save ");
    EXPECT_NE(caller.row(40).find("ML : 500"), std::string::npos) << caller.screen();

    // The quote pane runs from row 9 down to the key line on the last row.
    ASSERT_TRUE(caller.step("\x15", "[ENTER]=Quote line"));
    EXPECT_EQ(caller.row(39).substr(0, 12), "   Source 31");
    EXPECT_NE(caller.row(40).find("Message Quoting Keys"), std::string::npos) << caller.screen();
    ASSERT_TRUE(caller.step("\x18", "-> Source 32")); // Ctrl-X: the next page
    EXPECT_EQ(caller.row(9).substr(0, 12), "-> Source 32") << caller.screen();
    ASSERT_TRUE(caller.step("q", "CTRL+U=Quote"));
    caller.keys("\x11\r"); // Ctrl-Q and yes
    EXPECT_EQ(caller.door().wait(5s), 1);
}
