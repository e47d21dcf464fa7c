// The real door with the text transfers: a caller on pipes uploads a prepared text as ASCII,
// ended by Ctrl-Z, and saves it; a local caller saves and picks a tagline, which is appended to
// MSGTMP with the addressee's first name filled in; a file named with -F is loaded at start; a
// sysop on pipes saves the text to a file of the door machine.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace std::chrono_literals;

namespace {

constexpr auto start_limit = 10s;

std::string sample_taglines()
{
    std::ifstream in(std::string(SCRIV_SOURCE_DIR) + "/share/SCRVTAGS.DAT", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Lines ended by CR LF, exactly size bytes in all.
std::string prepared_text(size_t size)
{
    std::string text;
    for (int line = 0; text.size() < size; ++line) {
        std::string next = "Prepared line " + std::to_string(line) + " of the caller's text file.\r\n";
        if (text.size() + next.size() > size)
            next = std::string(size - text.size() - 2, 'e') + "\r\n";
        text += next;
    }
    return text;
}

} // namespace

TEST(TransferEndToEnd, RemoteCallerUploadsUntilCtrlZAndSaves)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Jo Caller", "All", "Upload");
    node.write_door_sys(38400, 10, 30, 25);

    DoorSession caller(node.remote_launch(), 25, 80, false);
    ASSERT_TRUE(caller.wait_for("ML : 500", start_limit));

    caller.keys("\x1b"); // a lone Esc: the file command menu
    ASSERT_TRUE(caller.wait_for(" File Command : "));
    caller.keys("u");
    ASSERT_TRUE(caller.wait_for(" ASCII upload active (press CTRL-Z to deactivate) : 0k"));
    // ANSI colour codes in a prepared text are bytes of the text, not keys; a DEL is no part of
    // the text a reader should get.
    const std::string stored = "\x1b[1;33mYellow\x1b[0m\r\n" + prepared_text(2500);
    const std::string text = "\x1b[1;33mYellow\x1b[0m\x7f\r\n" + prepared_text(2500);
    // The counter shows each kilobyte as the upload comes at line speed (what arrives at once is
    // counted once it has all been taken).
    caller.keys(text.substr(0, 1100));
    ASSERT_TRUE(caller.wait_for("deactivate) : 1k"));
    caller.keys(text.substr(1100));
    ASSERT_TRUE(caller.wait_for("deactivate) : 2k"));
    caller.keys("\x1a");
    ASSERT_TRUE(caller.wait_for("Prepared line 3 "));
    EXPECT_NE(caller.door().output().find("\a\a\a"), std::string::npos);

    caller.keys("\x0f"); // Ctrl-O
    ASSERT_TRUE(caller.wait_for(" Save message and quit? "));
    caller.keys("y");
    EXPECT_EQ(caller.door().wait(5s), 0);
    // The uploaded lines, the empty line the cursor stood on, and the closing CR LF.
    EXPECT_EQ(node.dir.read("node/MSGTMP").substr(0, stored.size() + 4), stored + "\r\n\r\n");
}

TEST(TransferEndToEnd, TaglineChosenAfterTheSaveIsAppendedWithTheName)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Sysop", "John Smith", "Taglines");
    node.dir.write("SCRVTAGS.DAT", sample_taglines()); // the external files directory: the door's own

    DoorSession caller(node.local_launch(), 25, 80, true);
    ASSERT_TRUE(caller.wait_for("To : John Smith", start_limit));

    caller.keys("See you.");
    ASSERT_TRUE(caller.wait_for("See you."));
    caller.keys("\x0f");
    ASSERT_TRUE(caller.wait_for(" Save message and quit? "));
    caller.keys("y");
    ASSERT_TRUE(caller.wait_for(" Select tagline? (y/N)"));
    caller.keys("y");
    ASSERT_TRUE(caller.wait_for("Scrivlet's Tagline System"));
    ASSERT_TRUE(caller.wait_for("I'd call you back, @FN@"));
    caller.keys("\x1b[B"); // Down: the second tagline
    caller.door().read_for(300ms);
    caller.keys("\r");
    EXPECT_EQ(caller.door().wait(5s), 0);
    const std::string message = node.dir.read("node/MSGTMP");
    const std::string tagline = "...I'd call you back, John, but the sysop has the only phone line.\r\n";
    ASSERT_GE(message.size(), tagline.size());
    EXPECT_EQ(message.substr(0, 8), "See you.");
    EXPECT_EQ(message.substr(message.size() - tagline.size()), tagline);
}

TEST(TransferEndToEnd, OptionFileWithLongLinesIsShownInPiecesAndSavedWhole)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Sysop", "All", "Loaded");
    const std::string hundred(100, 'a');
    const std::string spaced = "words " + std::string(194, 'b');
    node.dir.write("long.txt", hundred + "\r\n" + spaced + "\r\n");

    LaunchOptions options = node.local_launch();
    options.arguments.insert(options.arguments.end(), {"-F", node.dir.file("long.txt")});
    DoorSession caller(options, 25, 80, true);
    // The header is drawn after the text area.
    ASSERT_TRUE(caller.wait_for("Title : Loaded", start_limit));
    EXPECT_NE(caller.row(25).find("NL : 6"), std::string::npos) << caller.row(25);
    // Each piece ends in the line break mark, shown as byte 250 (a middle dot); loading does not
    // word-wrap, so the spaced line is cut at fixed places too.
    const std::string dot = "\u00b7";
    EXPECT_EQ(caller.row(3).substr(0, 78 + dot.size()), hundred.substr(0, 78) + dot);
    EXPECT_EQ(caller.row(4).substr(0, 23), hundred.substr(78) + " ");
    EXPECT_EQ(caller.row(5).substr(0, 78 + dot.size()), spaced.substr(0, 78) + dot);
    EXPECT_EQ(caller.row(6).substr(0, 78 + dot.size()), spaced.substr(78, 78) + dot);
    EXPECT_EQ(caller.row(7).substr(0, 45), spaced.substr(156) + " ");

    caller.keys("\x0f");
    ASSERT_TRUE(caller.wait_for(" Save message and quit? "));
    caller.keys("y");
    EXPECT_EQ(caller.door().wait(5s), 0);
    // The message goes back to the -F file: the lines whole again, then the empty last line the
    // cursor stood on and the closing CR LF. The node's MSGTMP is not touched.
    EXPECT_EQ(node.dir.read("long.txt"), hundred + "\r\n" + spaced + "\r\n\r\n\r\n");
    EXPECT_FALSE(node.dir.exists("node/MSGTMP"));
}

TEST(TransferEndToEnd, RemoteSysopSavesTheTextWithCrLfOnEveryLine)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Sysop", "All", "Saved");
    node.write_door_sys(38400, 100, 30, 25); // at the configured sysop security and above

    DoorSession caller(node.remote_launch(), 25, 80, false);
    ASSERT_TRUE(caller.wait_for("ML : 500", start_limit));
    const std::string wide(70, 'w');
    caller.keys(wide + " soft wrap\rhard line\r\rend");
    ASSERT_TRUE(caller.wait_for("hard line"));
    ASSERT_TRUE(caller.wait_for("end"));

    caller.door().read_for(300ms);
    caller.keys("\x1b");
    ASSERT_TRUE(caller.wait_for(" File Command : "));
    caller.keys("y");
    ASSERT_TRUE(caller.wait_for(" Sysop Command : LoadFile  SaveFile  Help"));
    caller.keys("s");
    ASSERT_TRUE(caller.wait_for(" File Name : "));
    const std::string saved = node.dir.file("saved.txt");
    caller.keys(saved + "\r");
    ASSERT_TRUE(caller.wait_for(" Message was correctly written to disk."));
    // The word-wrapped line and the hard returns alike end in CR LF; so does the last line.
    EXPECT_EQ(node.dir.read("saved.txt"),
              wide + " soft\r\nwrap\r\nhard line\r\n\r\nend\r\n");

    // The load prompt offers the name just used.
    ASSERT_TRUE(caller.wait_for(" Sysop Command : "));
    caller.keys("l");
    ASSERT_TRUE(caller.wait_for(" File Name : " + saved));
}
