#include "kit/testing/scripted_kit.h"

#include "common/tests/temp_dir.h"

#include <gtest/gtest.h>

namespace {

TEST(SendFile, AnsiFileShownOnBothScreensUpToCtrlZ)
{
    TempDir dir;
    write_bytes(dir / "HELP.ANS", "\x1b[1;33mTitle\x1b[0m\nline two \xb0\r\nthree\x1ahidden");
    ScriptedKitOptions options;
    options.local = false;
    ScriptedKit caller(options);
    EXPECT_TRUE(kit_send_file(caller.kit(), dir / "help.ans")); // found ignoring case
    EXPECT_EQ(caller.row(1).substr(0, 6), "Title ");
    EXPECT_EQ(caller.attribute_at(1, 1), 0x0E);
    EXPECT_EQ(caller.row(2).substr(0, 11), "line two \xb0 ");
    EXPECT_EQ(caller.row(3).substr(0, 6), "three ");
    EXPECT_EQ(caller.attribute_at(2, 1), 0x07);
    EXPECT_EQ(caller.sent().find("hidden"), std::string::npos);
    // The file's colours go out with the characters that use them, as the kit encodes them.
    EXPECT_NE(caller.sent().find("Title\r\n\x1b[0;37;40mline two \xb0\r\nthree"), std::string::npos);
}

// The file is read in blocks of 4096 bytes: a colour sequence cut by a block's end is still a
// colour, not text, and one the file leaves unfinished goes out as it stands.
TEST(SendFile, ASequenceCutByTheBlockEndIsStillASequence)
{
    TempDir dir;
    std::string text = "ab";
    while (text.size() < 4094)
        text += "\x1b[H"; // the cursor home, again and again
    write_bytes(dir / "CUT.ANS", text + "\x1b[1;33mX\x1b[3");
    ScriptedKitOptions options;
    options.local = false;
    ScriptedKit caller(options);
    caller.feed("x"); // the caller stays on line while the blocks go out
    EXPECT_TRUE(kit_send_file(caller.kit(), dir / "CUT.ANS"));
    EXPECT_EQ(caller.row(1).substr(0, 2), "Xb");
    EXPECT_EQ(caller.attribute_at(1, 1), 0x0E);
    EXPECT_EQ(caller.sent().find("1;33mX"), std::string::npos) << "the colour went out as text";
    EXPECT_EQ(caller.sent().substr(caller.sent().size() - 3), "\x1b[3");
}

// Blanks between two highlighted keys look alike in either colour: they stay in the keys' and
// neither change goes out. Blanks of another background keep their own.
TEST(SendFile, BlanksBetweenTwoRunsOfOneColourCostNoColourChanges)
{
    TempDir dir;
    write_bytes(dir / "KEYS.ANS", "\x1b[1;33mHome\x1b[0;37;40m  \x1b[1;33m^N\x1b[0;37;40m start"
                                  "\x1b[44m  \x1b[0;37;40mX\x1b[1;33m \x1b[1;33mY");
    ScriptedKitOptions options;
    options.local = false;
    ScriptedKit caller(options);
    EXPECT_TRUE(kit_send_file(caller.kit(), dir / "KEYS.ANS"));
    EXPECT_EQ(caller.row(1).substr(0, 19), "Home  ^N start  X Y");
    const struct {
        int column, attribute;
    } cells[] = {{1, 0x0E}, {5, 0x0E}, {7, 0x0E}, {9, 0x07}, {15, 0x17}, {17, 0x07}, {18, 0x0E}};
    for (const auto& cell : cells)
        EXPECT_EQ(caller.attribute_at(1, cell.column), cell.attribute) << cell.column;
    EXPECT_NE(caller.sent().find("Home  ^N\x1b[0;37;40m start"), std::string::npos) << caller.sent();
}

TEST(SendFile, MissingFileIsFalse)
{
    TempDir dir;
    ScriptedKit caller;
    EXPECT_FALSE(kit_send_file(caller.kit(), dir / "NONE.TXT"));
    EXPECT_FALSE(caller.ended());
}

} // namespace
