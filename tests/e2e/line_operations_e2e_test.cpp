// The caller's screen with the terminal's line operations and without them (-NOLINEOPS): two real
// doors side by side, each with a remote caller over pipes whose terminal is libvterm, get the
// same keys one at a time, and once both have taken a key and sent what it draws, the two callers'
// screens are the same cell for cell, in the same colours, with the cursor in the same place (the
// clock aside: its minute may turn between the two). Long sessions of what moves lines: typing
// with wraps at the top of a text, Ctrl-Y and Backspace joins in the middle of the window, a block
// pasted, a 200 KB paste, the quote window, the help screens, a spell check, scrolling.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

using namespace std::chrono_literals;

namespace {
constexpr auto start_limit = 10s;
constexpr int rows = 25;
constexpr int clock_column = 63; // the status line's clock runs from here to the end of the row
const std::string external_dir = "share/";

const std::string prose =
    "Callers on real modems feel every byte an editor sends, and a caller on a slow link feels "
    "it in every word typed. The text is kept in one block and the paragraph is wrapped again "
    "after each edit, so that the words move down as the caller types past the margin. ";

// Paragraphs of prose as a caller pastes them: the door wraps the words, Enter ends each one.
std::string paragraphs(int count)
{
    std::string text;
    for (int paragraph = 0; paragraph < count; ++paragraph)
        text += "Paragraph " + std::to_string(paragraph + 1) + ". " + prose + prose + "\r";
    return text;
}

std::string cell_text(const CallerTerminal& terminal, int row, int column)
{
    return std::to_string(terminal.character_at(row, column)) + " in " +
           std::to_string(terminal.shown_foreground_at(row, column)) + " on " +
           std::to_string(terminal.shown_background_at(row, column));
}

// What differs between two callers' screens, "" when nothing does, in the colours a BBS caller
// sees. A blank's foreground colour shows nowhere and is left out.
std::string difference(const CallerTerminal& with, const CallerTerminal& without)
{
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= 80; ++column) {
            if (row == rows && column >= clock_column)
                continue;
            const uint32_t character = with.character_at(row, column);
            const bool same = character == without.character_at(row, column) &&
                              with.shown_background_at(row, column) ==
                                  without.shown_background_at(row, column) &&
                              (character == ' ' || with.shown_foreground_at(row, column) ==
                                                       without.shown_foreground_at(row, column));
            if (!same)
                return "row " + std::to_string(row) + " column " + std::to_string(column) + ": " +
                       cell_text(with, row, column) + " with line operations, " +
                       cell_text(without, row, column) + " without\nwith line operations:\n" + with.screen_text() + "\nwithout:\n" +
                       without.screen_text();
        }
    if (with.cursor_row() != without.cursor_row() || with.cursor_column() != without.cursor_column())
        return "the cursor: " + std::to_string(with.cursor_row()) + "," +
               std::to_string(with.cursor_column()) + " with line operations, " +
               std::to_string(without.cursor_row()) + "," + std::to_string(without.cursor_column()) +
               " without";
    return "";
}

// One door and its caller, with or without the line operations.
class Side {
public:
    Side(bool line_operations, const std::function<void(DoorNode&)>& set_up)
    {
        ConfigValues config;
        config.external_dir = external_dir;
        node_.write_config(config);
        node_.write_msginf("Jo Caller", "All", "Side by side");
        node_.write_door_sys(38400, 10, 30, rows);
        std::filesystem::create_directories(node_.dir.file(external_dir));
        if (set_up)
            set_up(node_);
        LaunchOptions options = node_.remote_launch();
        if (!line_operations)
            options.arguments.push_back("-NOLINEOPS");
        session_ = std::make_unique<DoorSession>(options, rows, 80, false);
    }
    DoorSession& session() { return *session_; }
    const DoorSession& session() const { return *session_; }

private:
    DoorNode node_;
    std::unique_ptr<DoorSession> session_;
};

class SideBySide {
public:
    explicit SideBySide(const std::function<void(DoorNode&)>& set_up = {})
        : with_(true, set_up), without_(false, set_up)
    {
        started_ = with_.session().wait_for("CTRL+U=Quote", start_limit) &&
                   without_.session().wait_for("CTRL+U=Quote", start_limit);
        if (started_)
            compare("the start", 5s);
    }
    bool started() const { return started_; }

    // A key, or bytes that arrive together (a paste): both doors get them, then their callers'
    // screens must agree. After a difference the session goes no further.
    void key(std::string_view bytes, std::chrono::milliseconds limit = 5s)
    {
        if (::testing::Test::HasFailure())
            return;
        with_.session().keys(bytes);
        without_.session().keys(bytes);
        compare(bytes.size() > 16 ? "a paste" : "key \"" + std::string(bytes) + "\"", limit);
    }
    // Each byte a key of its own.
    void type(std::string_view text)
    {
        for (size_t at = 0; at < text.size(); ++at)
            key(text.substr(at, 1));
    }
    void repeat(std::string_view bytes, int count)
    {
        for (int i = 0; i < count; ++i)
            key(bytes);
    }
    // Esc alone: the door takes it for a key of its own after a pause, and the next byte must not
    // come before.
    void escape()
    {
        key("\x1b");
        std::this_thread::sleep_for(400ms);
        compare("Esc", 5s);
    }
    // The screen (the same on both) shows the text: the session reached the state it scripts.
    bool shows(const std::string& text) const
    {
        return with_.session().terminal().contains(text);
    }
    std::string screen() const { return with_.session().screen(); }

private:
    // Once both doors have taken everything and wait again the screens must agree. A door may
    // look idle for a moment between two parts of its work (a lone Esc's pause, a message shown
    // for a while): then the screens are taken again, until the limit.
    void compare(const std::string& after, std::chrono::milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        std::string differs;
        do {
            if (!with_.session().settle(limit) || !without_.session().settle(limit))
                return;
            differs = difference(with_.session().terminal(), without_.session().terminal());
            if (differs.empty())
                return;
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < deadline);
        ADD_FAILURE() << "after " << after << ": " << differs;
    }

    Side with_;
    Side without_;
    bool started_ = false;
};

void with_help_files(DoorNode& node)
{
    for (const auto& entry : std::filesystem::directory_iterator(SCRIV_SOURCE_DIR "/share"))
        if (entry.path().extension() == ".HLP")
            std::filesystem::copy_file(entry.path(),
                                       node.dir.file(external_dir + entry.path().filename().string()));
}

constexpr std::string_view page_up = "\x1a";  // Ctrl-Z
constexpr std::string_view page_down = "\x18"; // Ctrl-X
constexpr std::string_view home = "\x0e";      // Ctrl-N
constexpr std::string_view end = "\x05";       // Ctrl-E
constexpr std::string_view up = "\x1b[A";
constexpr std::string_view down = "\x1b[B";
} // namespace

TEST(LineOperationsEndToEnd, TypingWithWrapsAtTheTopOfALongText)
{
    SideBySide doors;
    ASSERT_TRUE(doors.started());
    doors.key(paragraphs(12));
    doors.repeat(page_up, 6);
    ASSERT_TRUE(doors.shows("Paragraph 1.")) << doors.screen();
    doors.key("\n"); // Ctrl-J: a line opened at the top
    doors.type(prose);
    // Typed into the first paragraph, ahead of its words: every wrap pushes them down.
    doors.key(std::string(down));
    doors.key(std::string(home));
    doors.type(prose.substr(0, 120));
}

TEST(LineOperationsEndToEnd, DeletedLinesAndBackspaceJoinsInTheMiddleOfTheWindow)
{
    SideBySide doors;
    ASSERT_TRUE(doors.started());
    doors.key(paragraphs(10));
    doors.repeat(page_up, 2);
    doors.repeat("\x19", 6); // Ctrl-Y
    doors.key(std::string(home));
    doors.repeat("\b", 8); // at column 1 each joins the line to the one above
    doors.repeat(std::string(down), 3);
    doors.key(std::string(end));
    doors.repeat("\x1b[3~", 4); // Delete at the end of a line joins the next one
    doors.key("\r");
    doors.key("\r");
    doors.repeat("\b", 2);
}

TEST(LineOperationsEndToEnd, ABlockCopiedAndPastedInTheMiddleOfTheWindow)
{
    SideBySide doors;
    ASSERT_TRUE(doors.started());
    doors.key(paragraphs(8));
    doors.key(std::string(page_up));
    doors.repeat(std::string(up), 4);
    doors.key("\x02"); // Ctrl-B
    doors.key("c");
    doors.key("\r");
    doors.repeat(std::string(down), 5);
    doors.key("\r", 8s); // the block is copied, and says so for a while
    doors.key("p");
    doors.repeat(std::string(up), 2);
    doors.key("\r");
    doors.key("p");
    doors.repeat(std::string(down), 12);
    doors.key("\r");
    doors.escape();
    EXPECT_TRUE(doors.shows("CTRL+U=Quote")) << doors.screen();
}

TEST(LineOperationsEndToEnd, A200KilobytePasteAndEditsAfterIt)
{
    SideBySide doors;
    ASSERT_TRUE(doors.started());
    doors.key(paragraphs(2));
    std::string paste;
    while (paste.size() < 200 * 1024)
        paste += prose;
    paste.resize(200 * 1024);
    doors.key(paste, 60s); // more than the message holds: the rest is left out
    doors.repeat(page_up, 3);
    doors.repeat("\x19", 3);
    doors.repeat(page_down, 2);
}

TEST(LineOperationsEndToEnd, TheQuoteWindowAndQuotedLinesInTheMiddle)
{
    SideBySide doors([](DoorNode& node) {
        std::string quoted;
        for (int line = 1; line <= 30; ++line)
            quoted += "Quoted line " + std::to_string(line) + " of the message being answered.\r\n";
        node.dir.write("node/MSGTMP", quoted);
    });
    ASSERT_TRUE(doors.started());
    doors.key(paragraphs(6));
    doors.key(std::string(page_up));
    doors.repeat(std::string(down), 3);
    doors.key("\x15"); // Ctrl-U
    ASSERT_TRUE(doors.shows("[ENTER]=Quote line")) << doors.screen();
    doors.repeat("\r", 5);
    doors.repeat(std::string(down), 3);
    doors.repeat("\r", 2);
    doors.key("q");
    doors.repeat("\x19", 2);
    doors.repeat("\b", 2);
}

TEST(LineOperationsEndToEnd, HelpScreensOpenedAndClosed)
{
    SideBySide doors(with_help_files);
    ASSERT_TRUE(doors.started());
    doors.key(paragraphs(6));
    doors.key(std::string(page_up));
    for (const char* topic : {"g", "b", "s"}) {
        doors.key("\x10"); // Ctrl-P
        doors.key(topic);
        doors.key(" ");
        doors.escape();
    }
    doors.type("and on");
}

TEST(LineOperationsEndToEnd, ASpellCheckCorrectingWordsInTheMiddle)
{
    const std::string shipped_dictionary = std::string(SCRIV_BINARY_DIR) + "/share/SCRIVLET.DIC";
    SideBySide doors([&](DoorNode& node) {
        std::filesystem::copy_file(shipped_dictionary, node.dir.file(external_dir + "SCRIVLET.DIC"));
    });
    ASSERT_TRUE(doors.started());
    doors.key(paragraphs(3) + "My freind wil recieve the mesage tomorow, and then sumthing "
                              "longer happenz to the wurds of this paragraf.\r" +
              paragraphs(3));
    doors.key(std::string(page_up));
    doors.key("\x0b"); // Ctrl-K
    ASSERT_TRUE(doors.shows(" SpellChk Command : ")) << doors.screen();
    // Each correction longer or shorter than the word: the paragraph is wrapped again.
    for (const char* correction : {"friend", "will", "receive", "message", "tomorrow"}) {
        doors.key("c");
        doors.key(std::string(correction) + "\r");
    }
    doors.key("q");
    EXPECT_TRUE(doors.shows("My friend will receive the message tomorrow, and")) << doors.screen();
}

TEST(LineOperationsEndToEnd, ScrollingUpAndDownThroughALongText)
{
    SideBySide doors;
    ASSERT_TRUE(doors.started());
    doors.key(paragraphs(12));
    doors.repeat(page_up, 6);
    doors.repeat(page_down, 3);
    doors.repeat(std::string(up), 30);
    doors.key(std::string(page_up));
    doors.repeat(std::string(down), 25);
}
