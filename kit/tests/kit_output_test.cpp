/*
 * Each test drives a scripted kit and compares the exact bytes sent with the screen they should
 * leave. Output calls update a model of the screen, which row(), attribute_at() and the cursor
 * calls read, while sent() collects what went down the line. Attribute and cursor sequences are
 * expected only where the caller's terminal may differ from that model. Many tests call
 * clear_sent() after their setup, so that the expected string covers just the step being checked.
 */
#include "kit/testing/scripted_kit.h"

#include <gtest/gtest.h>

namespace {

ScriptedKitOptions remote_caller()
{
    ScriptedKitOptions options;
    options.local = false;
    return options;
}

TEST(KitOutput, FirstTextPlacesCursorAndAttribute)
{
    ScriptedKit caller(remote_caller());
    kit_put_string(caller.kit(), "Hi");
    // The terminal's state is unknown at the start, so the first text brings a complete attribute
    // (0x07 as 0;37;40) and a home with it.
    EXPECT_EQ(caller.sent(), "\x1b[0;37;40m\x1b[HHi");
    EXPECT_EQ(caller.row(1).substr(0, 3), "Hi ");
    EXPECT_EQ(caller.cursor_column(), 3);
}

TEST(KitOutput, AttributeChangesSendOnlyTheDifference)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit_put_string(kit, "a");
    caller.clear_sent();
    // From 0x07 to 0x1F the low three foreground bits stay 7, so only bold (1) and the blue
    // background (44) are sent.
    kit_set_attribute(kit, 0x1F);
    kit_put_string(kit, "b");
    kit_set_attribute(kit, -1); // keeps 0x1F
    kit_put_string(kit, "c");
    kit_set_colour(kit, 14, 1);
    kit_put_string(kit, "d");
    // Bold can't be dropped by naming a colour: 0x1E to 0x17 needs the reset 0, which also loses
    // the colours, so 37 and 44 are sent again.
    kit_set_attribute(kit, 0x17);
    kit_put_string(kit, "e");
    EXPECT_EQ(caller.sent(), "\x1b[1;44mbc\x1b[33md\x1b[0;37;44me");
    EXPECT_EQ(kit.door_control.current_attribute, 0x17);
    EXPECT_EQ(caller.attribute_at(1, 2), 0x1F);
    EXPECT_EQ(caller.attribute_at(1, 4), 0x1E);
}

TEST(KitOutput, CursorMovesOnlyWhenItMust)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit_set_cursor(kit, 3, 5);
    kit_put_string(kit, "x");
    kit_set_cursor(kit, 3, 6); // already there
    kit_put_string(kit, "y\r\nz");
    EXPECT_EQ(caller.sent(), "\x1b[0;37;40m\x1b[3;5Hxy\r\nz");
    EXPECT_EQ(caller.cursor_row(), 4);
    EXPECT_EQ(caller.cursor_column(), 2);
}

TEST(KitOutput, ClearScreenHomesOnEveryTerminal)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit_set_cursor(kit, 10, 10);
    kit_put_string(kit, "junk");
    caller.clear_sent();
    // The blue background has to reach the caller before the erase, so that the cleared cells take
    // it. The explicit home follows because not every terminal moves its cursor on an erase.
    kit_set_colour(kit, 7, 1);
    kit_clear_screen(kit);
    kit_put_string(kit, "A");
    EXPECT_EQ(caller.sent(), "\x1b[44m\x1b[2J\x1b[HA");
    EXPECT_EQ(caller.row(10), std::string(80, ' '));
    EXPECT_EQ(caller.attribute_at(25, 80), 0x17);
}

TEST(KitOutput, ClearToEndOfLine)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit_put_string(kit, "abcdef");
    kit_set_cursor(kit, 1, 3);
    caller.clear_sent();
    kit_clear_to_eol(kit);
    EXPECT_EQ(caller.sent(), "\x1b[K");
    EXPECT_EQ(caller.row(1).substr(0, 4), "ab  ");
    EXPECT_EQ(caller.cursor_column(), 3);
}

TEST(KitOutput, Column80WrapPlacesTheCursorAgain)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit_set_cursor(kit, 5, 79);
    caller.clear_sent();
    kit_put_string(kit, "ab");
    // ANSI-BBS terminals are on row 6 now, VT100 ones hold the wrap: the cursor is placed.
    EXPECT_EQ(caller.sent(), "\x1b[0;37;40mab\x1b[6H");
    kit_put_string(kit, "c");
    EXPECT_EQ(caller.character_at(6, 1), 'c');
}

TEST(KitOutput, BottomRightCellIsNeverWritten)
{
    ScriptedKit caller(remote_caller()); // the caller's screen is 25 rows
    Kit& kit = caller.kit();
    kit_set_cursor(kit, 25, 79);
    // The y goes to column 79 and the z would land in column 80 of the last row, where a terminal
    // may scroll. The z is dropped from both the model and the line.
    kit_put_string(kit, "yz");
    EXPECT_EQ(caller.character_at(25, 79), 'y');
    EXPECT_EQ(caller.character_at(25, 80), ' ');
    EXPECT_EQ(caller.sent().find('z'), std::string::npos);
    EXPECT_EQ(caller.row(24), std::string(80, ' ')); // nothing scrolled
}

TEST(KitOutput, BottomRightOfAShorterCallerScreen)
{
    ScriptedKitOptions options = remote_caller();
    // The protected corner follows the caller's screen size: with 24 rows it is row 24, column 80.
    options.screen_rows = 24;
    ScriptedKit caller(options);
    kit_set_cursor(caller.kit(), 24, 80);
    kit_put_char(caller.kit(), 'q');
    EXPECT_EQ(caller.character_at(24, 80), ' ');
}

TEST(KitOutput, EmulatedAnsiIsPassedThroughAndObeyed)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit_set_cursor(kit, 2, 1);
    caller.clear_sent();
    // From column 1, the move of 15 puts Hello in columns 16 to 20. Reset plus bold turns 0x07
    // into 0x0F, which the kit must take over as the current attribute.
    kit_put_emulated(kit, "\x1b[0;1m\x1b[15CHello", true);
    EXPECT_EQ(caller.sent(), "\x1b[0;37;40m\x1b[0;1m\x1b[15CHello");
    EXPECT_EQ(caller.row(2).substr(15, 5), "Hello");
    EXPECT_EQ(kit.door_control.current_attribute, 0x0F);
    caller.clear_sent();
    kit_put_string(kit, "!"); // the caller is known to be bright white already
    EXPECT_EQ(caller.sent(), "!");
}

TEST(KitOutput, EmulatedAnsiNotSentStillMovesTheModel)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit_put_string(kit, "a");
    caller.clear_sent();
    // The model ends at row 5, column 10 (5 plus the five letters), while the caller has seen none
    // of it.
    kit_put_emulated(kit, "\x1b[5;5Hlocal", false);
    EXPECT_EQ(caller.sent(), "");
    EXPECT_EQ(caller.row(5).substr(4, 5), "local");
    kit_put_string(kit, "b"); // the caller's cursor is still after "a": it is placed first
    EXPECT_EQ(caller.sent(), "\x1b[5;10Hb");
}

TEST(KitOutput, LocalRunShowsEmulatedTextEvenUnflagged)
{
    ScriptedKit local; // a local run: the terminal is the only screen
    kit_put_emulated(local.kit(), "\x1b[2;2Hx", false);
    EXPECT_NE(local.sent().find("\x1b[2;2Hx"), std::string::npos);
}

TEST(KitOutput, PlainTextShowsEscAsABlankAndPrintfIsCut)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    // ESC fills one blank cell and its sequence is shown as plain characters, so text from
    // elsewhere can't change the caller's colours.
    kit_put_string(kit, "a\x1b[31mb");
    EXPECT_EQ(caller.row(1).substr(0, 7), "a [31mb");
    EXPECT_EQ(caller.sent().find("\x1b[31m"), std::string::npos);
    kit_set_cursor(kit, 3, 1);
    kit_printf(kit, "%d-%s", 42, "x");
    EXPECT_EQ(caller.row(3).substr(0, 4), "42-x");
    // Starting at row 10, the 512 characters that are kept wrap over seven rows and stay clear of
    // the bottom right cell, which would swallow one.
    std::string longer(600, 'q');
    kit_set_cursor(kit, 10, 1);
    caller.clear_sent();
    kit_printf(kit, "%s", longer.c_str());
    EXPECT_EQ(std::count(caller.sent().begin(), caller.sent().end(), 'q'), 512);
}

TEST(KitOutput, PrintfColourWordsOnlyWithAnEscapeCharacter)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    // A doubled escape character prints one, and unknown words print with both their marks. That
    // puts E in column 16, where flashing (0x80), red background (0x40) and yellow (0x0E) add up
    // to 0xCE. Plain red gives 0x04, so the earlier blue background isn't kept.
    kit_printf(kit, "`bright white on blue`A`red`B``C`nonsense`D`yellow on red flashing`E");
    EXPECT_EQ(caller.row(1).substr(0, 15), "AB`C`nonsense`D");
    EXPECT_EQ(caller.attribute_at(1, 1), 0x1F);
    EXPECT_EQ(caller.attribute_at(1, 2), 0x04);
    EXPECT_EQ(caller.attribute_at(1, 16), 0xCE);
    kit.door_control.colour_escape_char = 0;
    kit_set_cursor(kit, 2, 1);
    kit_printf(kit, "`red`");
    EXPECT_EQ(caller.row(2).substr(0, 5), "`red`");
}

} // namespace
