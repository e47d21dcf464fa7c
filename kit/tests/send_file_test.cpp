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
    EXPECT_NE(caller.sent().find("\x1b[0m\r\nline two \xb0\r\nthree"), std::string::npos);
}

TEST(SendFile, MissingFileIsFalse)
{
    TempDir dir;
    ScriptedKit caller;
    EXPECT_FALSE(kit_send_file(caller.kit(), dir / "NONE.TXT"));
    EXPECT_FALSE(caller.ended());
}

} // namespace
