// The quote window of the real door in a pseudo-terminal: the caller opens it with Ctrl-U, quotes
// five lines with repeated Enter, leaves with Q, types a reply and saves. Without SBBSNODE the lines
// come from the node's MSGTMP as they stand; with SBBSNODE they come from QUOTES.TXT with " > " in
// front.

#include "tests/e2e/harness/caller_terminal.h"
#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_process.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace std::chrono_literals;

namespace {
constexpr auto start_limit = 10s;

bool wait_for_screen(DoorProcess& door, CallerTerminal& terminal, const std::string& text,
                     std::chrono::milliseconds limit = 5s)
{
    size_t fed = 0;
    return door.read_until(
        [&](const std::string& output) {
            terminal.feed(std::string_view(output).substr(fed));
            fed = output.size();
            return terminal.contains(text);
        },
        limit);
}

std::string numbered_lines(const std::string& word, int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += word + " " + std::to_string(i) + "\r\n";
    return text;
}

LaunchOptions local_launch(const DoorNode& node, std::vector<std::string> arguments,
                           std::vector<std::string> environment)
{
    LaunchOptions options;
    options.program = node.program();
    options.arguments = std::move(arguments);
    options.directory = node.dir.path();
    options.environment = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "TERM=xterm"};
    options.environment.insert(options.environment.end(), environment.begin(), environment.end());
    options.link = Link::pty;
    return options;
}

// Sends the keys and waits for the text to appear; false (with the screen reported) when it does not.
bool step(DoorProcess& door, CallerTerminal& terminal, std::string_view keys, const std::string& text,
          std::chrono::milliseconds limit = 5s)
{
    door.send(keys);
    if (wait_for_screen(door, terminal, text, limit))
        return true;
    ADD_FAILURE() << "no \"" << text << "\" on the screen:\n" << terminal.screen_text();
    return false;
}

// Ctrl-U, five Enters, Q, a line of reply, Ctrl-O and Y; returns the door's exit status, or -1
// when a screen did not come.
int quote_five_lines_and_save(DoorProcess& door, CallerTerminal& terminal,
                              const std::string& first, const std::string& sixth,
                              const std::vector<std::string>& quoted)
{
    if (!step(door, terminal, "", "CTRL+U=Quote", start_limit) ||
        !step(door, terminal, "\x15", "[ENTER]=Quote line"))
        return -1;
    EXPECT_EQ(terminal.row(9).substr(0, 3 + first.size()), "-> " + first);
    // The selection moves on past the five quoted lines.
    if (!step(door, terminal, "\r\r\r\r\r", "-> " + sixth) || !step(door, terminal, "q", "CTRL+U=Quote") ||
        !step(door, terminal, "My reply.", "My reply."))
        return -1;
    for (size_t i = 0; i < quoted.size(); ++i)
        EXPECT_EQ(terminal.row(static_cast<int>(i) + 3).substr(0, quoted[i].size()), quoted[i]);
    EXPECT_EQ(terminal.row(8).substr(0, 9), "My reply.") << terminal.screen_text();
    if (!step(door, terminal, "\x0f", " Save message and quit? "))
        return -1;
    door.send("y");
    return door.wait(5s);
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

    DoorProcess door(local_launch(node, {"-L", "-O", node.node()}, {}));
    CallerTerminal terminal(25, 80, true);
    EXPECT_EQ(quote_five_lines_and_save(door, terminal, "Original line 1", "Original line 6",
                                        five("Original line ")), 0);
    EXPECT_EQ(node.dir.read("node/MSGTMP"), numbered_lines("Original line", 5) + "My reply.\r\n\r\n");
}

TEST(QuoteEndToEnd, WithSbbsnodeTheLinesComeFromQuotesTxtWithThePrefix)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Jo Caller", "Sysop", "Re: quotes");
    node.dir.write("node/QUOTES.TXT", numbered_lines("Quoted", 7));
    node.dir.write("node/MSGTMP", "not the quote source\r\n");

    DoorProcess door(local_launch(node, {"-L"}, {"SBBSNODE=" + node.node()}));
    CallerTerminal terminal(25, 80, true);
    EXPECT_EQ(quote_five_lines_and_save(door, terminal, "Quoted 1", "Quoted 6", five(" > Quoted ")), 0);
    std::string expected;
    for (int i = 1; i <= 5; ++i)
        expected += " > Quoted " + std::to_string(i) + "\r\n";
    EXPECT_EQ(node.dir.read("node/MSGTMP"), expected + "My reply.\r\n\r\n");
}
