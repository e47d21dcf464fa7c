// The door's menus and full-screen displays in the real program: the help topics, the file command
// menu with its information screen, help and sysop menu, the view command with its preview, and the save with
// the tagline offer. A local run in a pseudo-terminal (UTF-8) and a remote caller over pipes with a
// DOOR.SYS (CP437, 24 rows); the caller's screen is read through libvterm.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace std::chrono_literals;

namespace {
constexpr auto start_limit = 10s;
constexpr char escape[] = "\x1b";

std::string numbered_lines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    return text;
}

// The help screens and the tagline file in the external files directory, which is the door's
// current directory when the configuration leaves it empty.
void install_external_files(const DoorNode& node)
{
    node.dir.write("SVHELP03.HLP", "File menu help: I S A N Q U Y H\r\n");
    node.dir.write("SVHELP04.HLP", "\x1b[1;32mGeneral help\x1b[0m for every caller\r\n");
    node.dir.write("SVHELP08.HLP", "View help: Redraw, Preview\r\n");
    node.dir.write("SCRVTAGS.DAT", "A tagline from the test\r\n");
}

} // namespace

TEST(MenusEndToEnd, LocalRunThroughHelpViewInformationAndSaveWithATagline)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Sysop", "Jo Caller", "Re: hello", "Local Chatter");
    node.dir.write("node/MSGTMP", "The message being answered.\r\n");
    install_external_files(node);

    DoorSession caller(node.local_launch(), 25, 80, true);
    ASSERT_TRUE(caller.wait_for("CTRL+U=Quote", start_limit));
    ASSERT_TRUE(caller.step("Hello menus.", "Hello menus."));

    // Help topics: a screen, the editing screen rebuilt, the submenu, and back to the text.
    ASSERT_TRUE(caller.step("\x10", " Select Topic : General  Menus  Colors"));
    ASSERT_TRUE(caller.step("g", "<< Press any key to continue >>"));
    EXPECT_EQ(caller.row(1).substr(0, 12), "General help");
    EXPECT_EQ(caller.terminal().foreground_at(1, 1), 10) << "the ANSI screen is shown in its colours";
    ASSERT_TRUE(caller.step(" ", " Select Topic : "));
    EXPECT_EQ(caller.row(3).substr(0, 12), "Hello menus.");
    EXPECT_NE(caller.row(1).find("Scrivlet v3.05"), std::string::npos);
    ASSERT_TRUE(caller.step("M", " Select Menu Topic : File  Block  Search  SpellChk  View  Graphics"));
    ASSERT_TRUE(caller.step("w", "View help: Redraw, Preview"));
    ASSERT_TRUE(caller.step(" ", " Select Menu Topic : "));
    ASSERT_TRUE(caller.step(escape, " Select Topic : "));
    ASSERT_TRUE(caller.step(escape, " Title : Re: hello"));

    // The preview: header, the text, the final pause; then the editing screen again.
    ASSERT_TRUE(caller.step("\x17", " View Command : Redraw  Preview  Help"));
    ASSERT_TRUE(caller.step("p", "[Hit a key]"));
    EXPECT_EQ(caller.row(1).substr(0, 16), "Subj : Re: hello");
    EXPECT_EQ(caller.row(2).substr(0, 16), "To   : Jo Caller");
    EXPECT_EQ(caller.row(3).substr(0, 12), "From : Sysop");
    EXPECT_EQ(caller.row(4).substr(0, 7), "Time : ");
    EXPECT_EQ(caller.row(6).substr(0, 12), "Hello menus.");
    ASSERT_TRUE(caller.step(" ", "CTRL+U=Quote"));

    // The file command menu of a local run, its information screen and its help.
    ASSERT_TRUE(caller.step(escape, " File Command : Info  Save  Abort  New  Quote  Sysop  Help"));
    ASSERT_TRUE(caller.step("i", "Scrivlet Information Center"));
    ASSERT_TRUE(caller.wait_for("<< Press any key to continue >>"));
    EXPECT_EQ(caller.row(10).substr(0, 33), "Message Area      : Local Chatter");
    EXPECT_EQ(caller.row(11).substr(0, 29), "Message To        : Jo Caller");
    EXPECT_EQ(caller.row(12).substr(0, 25), "Message From      : Sysop");
    EXPECT_EQ(caller.row(13).substr(0, 29), "Message Title     : Re: hello");
    EXPECT_NE(caller.row(10).find("Sysop/Co-Sysop User : YES"), std::string::npos) << caller.row(10);
    EXPECT_NE(caller.row(12).find("User Taglines       : YES"), std::string::npos) << caller.row(12);
    EXPECT_NE(caller.row(14).find("Private Message     : NO"), std::string::npos) << caller.row(14);
    EXPECT_EQ(caller.row(18).substr(0, 55), "Scrivlet's own door kit was used for remote processing.");
    ASSERT_TRUE(caller.step(" ", " File Command : "));
    ASSERT_TRUE(caller.step("h", "File menu help"));
    ASSERT_TRUE(caller.step(" ", " File Command : "));
    EXPECT_EQ(caller.row(3).substr(0, 12), "Hello menus.");

    // The sysop command menu: the text saved to a file, then back to the file command menu.
    ASSERT_TRUE(caller.step("y", " Sysop Command : LoadFile  SaveFile  Help"));
    ASSERT_TRUE(caller.step("s", " File Name : "));
    ASSERT_TRUE(caller.step(node.dir.file("copy.txt") + "\r", " Message was correctly written to disk."));
    ASSERT_TRUE(caller.wait_for(" Sysop Command : "));
    EXPECT_EQ(node.dir.read("copy.txt"), "Hello menus.\r\n");
    ASSERT_TRUE(caller.step(escape, " File Command : "));

    // Save: the tagline offer, the tagline screen, and the tagline appended to the message.
    ASSERT_TRUE(caller.step("s", " Select tagline? (y/N)"));
    ASSERT_TRUE(caller.step("y", "Scrivlet's Tagline System"));
    caller.keys("\r");
    EXPECT_EQ(caller.door().wait(5s), 0);
    EXPECT_EQ(node.dir.read("node/MSGTMP"), "Hello menus.\r\n\r\n...A tagline from the test\r\n");
}

TEST(MenusEndToEnd, RemoteCallerUploadsPreviewsPagesAndAborts)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Jo Caller", "All", "Pipes");
    node.dir.write("node/MSGTMP", "The message being answered.\r\n");
    node.write_door_sys(38400, 10, 30, 24);
    install_external_files(node);

    DoorSession caller(node.remote_launch(), 24, 80, false);
    ASSERT_TRUE(caller.wait_for("CTRL+U=Quote", start_limit));

    // A caller without sysop access gets the upload and no sysop menu.
    ASSERT_TRUE(caller.step(escape, " File Command : Info  Save  Abort  New  Quote  AsciiUpload  Help"));
    ASSERT_TRUE(caller.step("I", "Scrivlet Information Center"));
    ASSERT_TRUE(caller.wait_for("<< Press any key to continue >>"));
    EXPECT_EQ(caller.terminal().character_at(3, 17), 0xB3u) << "the box is drawn in CP437";
    EXPECT_EQ(caller.terminal().background_at(3, 16), 1) << "on a blue field";
    EXPECT_EQ(caller.terminal().background_at(3, 15), 0);
    EXPECT_NE(caller.row(10).find("Sysop/Co-Sysop User : NO"), std::string::npos) << caller.row(10);
    EXPECT_NE(caller.row(14).find("Time Left On-line : "), std::string::npos) << caller.row(14);
    EXPECT_NE(caller.row(14).find(" minutes"), std::string::npos) << caller.row(14);
    ASSERT_TRUE(caller.step(" ", " File Command : "));

    // Forty lines by ASCII upload; the menu closes after it.
    ASSERT_TRUE(caller.step("u", " ASCII upload active (press CTRL-Z to deactivate) : "));
    caller.keys(numbered_lines(40) + "\x1a");
    ASSERT_TRUE(caller.wait_for(" Title : Pipes"));
    ASSERT_TRUE(caller.wait_for("NL : 41"));

    // The preview on a 24-row caller: 17 lines below the header, then the page prompt; Esc there
    // ends it without the last pause, and the editing screen comes back.
    ASSERT_TRUE(caller.step("\x17", " View Command : "));
    ASSERT_TRUE(caller.step("P", "[Hit any key to continue; ESC to exit]"));
    EXPECT_EQ(caller.row(1).substr(0, 12), "Subj : Pipes");
    EXPECT_EQ(caller.row(6).substr(0, 6), "line 0");
    EXPECT_EQ(caller.row(22).substr(0, 7), "line 16");
    EXPECT_EQ(caller.row(23).substr(0, 38), "[Hit any key to continue; ESC to exit]");
    ASSERT_TRUE(caller.step(escape, "CTRL+U=Quote"));
    EXPECT_FALSE(caller.terminal().contains("[Hit a key]"));

    // Abort: no question, no message left for the BBS, errorlevel 1.
    ASSERT_TRUE(caller.step("\x06", " File Command : "));
    caller.keys("a");
    EXPECT_EQ(caller.door().wait(5s), 1);
    EXPECT_FALSE(node.dir.exists("node/MSGTMP"));
}
