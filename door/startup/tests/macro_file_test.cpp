/*
 * Feeds texts to parse_macro_file and checks which lines take a slot of the MacroTable, in what
 * order and at what length, then that load_macro_file gives an empty table for a directory that
 * does not exist.
 */
#include "door/startup/macro_file.h"

#include <gtest/gtest.h>

namespace
{

TEST(MacroFile, CommentsAreSkippedAndSlotsFillInOrder)
{
    // The two lines starting with a semicolon and the empty line use up no slot, so six lines give
    // three macros. The last line counts without a line feed.
    const MacroTable table =
        parse_macro_file("; macros\n;F1 next\nHello there!\n\nSecond\x01R red\nlast");
    ASSERT_EQ(table.count, 3);
    EXPECT_EQ(table.macros[0], "Hello there!");
    EXPECT_EQ(table.macros[1], "Second\x01R red");
    EXPECT_EQ(table.macros[2], "last");
    EXPECT_TRUE(table.macros[3].empty());
}

TEST(MacroFile, LongLineKeepsItsFirst79AndDropsTheRest)
{
    const std::string line(100, 'a');
    const MacroTable table = parse_macro_file(line + "\nnext\n");
    ASSERT_EQ(table.count, 2);
    EXPECT_EQ(table.macros[0], std::string(79, 'a'));
    EXPECT_EQ(table.macros[1], "next");
}

TEST(MacroFile, AtMostFortyAndNulEndsALine)
{
    std::string text;
    for (int index = 0; index < 45; ++index)
        text += "m" + std::to_string(index) + "\n";
    const MacroTable table = parse_macro_file(text);
    EXPECT_EQ(table.count, 40);
    EXPECT_EQ(table.macros[39], "m39");

    // The explicit length 11 keeps the embedded NULs in the string. "ab" ends at its NUL, and the
    // line starting with one is empty, so "z" gets slot 1.
    const MacroTable nul = parse_macro_file(std::string("ab\0cd\n\0x\nz\n", 11));
    ASSERT_EQ(nul.count, 2);
    EXPECT_EQ(nul.macros[0], "ab");
    EXPECT_EQ(nul.macros[1], "z");
}

TEST(MacroFile, MissingFileGivesNoMacros)
{
    EXPECT_EQ(parse_macro_file("").count, 0);
    EXPECT_EQ(load_macro_file("/nonexistent-directory/", {}).count, 0);
}

} // namespace
