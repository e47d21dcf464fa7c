// The editing screen follows the caller's window: its rows, the screen drawn again with the text
// and the prompt line as they stood, a message while the window is too small.
#include "door/screen/window_change.h"

#include "door/testing/door_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string key_help_start = "\xC4\xC4\xC4\xC4 CTRL+O=Save ";

bool key_help_on(const DoorFixture& fixture, int row)
{
    return fixture.row(row).starts_with(key_help_start);
}

TEST(WindowChange, EditingScreenGrowsAndShrinksWhileTyping)
{
    DoorFixture fixture;
    fixture.scripted.feed("one\r");
    fixture.scripted.feed_window(40, 80);
    fixture.scripted.feed("two");
    fixture.scripted.feed_window(25, 80);
    fixture.scripted.feed("three");
    fixture.after_key = [&fixture](int key) {
        if (key == 5) { // the first key after the window grew
            EXPECT_EQ(kit_screen(fixture.door.kit).rows, 40);
            EXPECT_TRUE(key_help_on(fixture, 39)) << fixture.row(39);
            EXPECT_NE(fixture.row(40).find("ML : 500"), std::string::npos);
            EXPECT_EQ(fixture.row_text(3), "one");
            EXPECT_EQ(fixture.row_text(4), "t");
        }
        if (key == 8) {
            EXPECT_TRUE(key_help_on(fixture, 24)) << fixture.row(24);
            EXPECT_EQ(fixture.row_text(4), "twot");
        }
    };
    fixture.run();
    EXPECT_EQ(fixture.marked_text(), "one\r\ntwothree|\n");
    EXPECT_EQ(fixture.door.settings.screen_rows, 25);
    EXPECT_NE(fixture.row(25).find("ML : 500"), std::string::npos);
}

// The cursor's line stays in the window when the window loses the rows it was on.
TEST(WindowChange, CursorLineStaysOnAShorterScreen)
{
    DoorFixture fixture;
    fixture.door.settings.screen_rows = 50;
    kit_set_screen_rows(fixture.door.kit, 50);
    fixture.set_text(numbered_lines(45) + "last|", 0);
    fixture.scripted.feed_window(25, 80);
    fixture.scripted.feed("!");
    fixture.run(); // the fixture checks the text area against the text after the key
    const EditCursor& cursor = fixture.door.cursor;
    EXPECT_EQ(cursor.line, 45);
    EXPECT_LE(cursor.bottom_line - cursor.top_line + 1, 21);
    EXPECT_EQ(fixture.row_text(23), "last!");
}

// A menu on the prompt line stays open, as it stood, over the screen drawn for the new rows.
TEST(WindowChange, MenuOnThePromptLineStaysOpen)
{
    DoorFixture fixture;
    fixture.set_text("some text|");
    fixture.scripted.feed(keys::ctrl('F'));
    fixture.scripted.feed_window(30, 80); // then the caller hangs up, the menu still open
    fixture.run();
    EXPECT_TRUE(fixture.row(2).starts_with(" File Command : ")) << fixture.row(2);
    EXPECT_TRUE(key_help_on(fixture, 29));
    EXPECT_EQ(fixture.row_text(3), "some text");
    EXPECT_EQ(fixture.scripted.cursor_row(), 2);
    EXPECT_EQ(fixture.scripted.cursor_column(),
              static_cast<int>(fixture.row_text(2).size()) + 1);
}

// Too small a window (here too narrow) gets the message and nothing else; keys still count, and
// the screen comes back when the window fits again.
TEST(WindowChange, TooSmallAWindowShowsAMessageUntilItGrows)
{
    DoorFixture fixture({.local = false});
    fixture.scripted.feed("ab");
    fixture.scripted.feed_window(20, 70);
    fixture.scripted.feed("cd");
    fixture.scripted.feed_window(30, 80);
    fixture.scripted.feed("e");
    fixture.after_key = [&fixture](int key) {
        if (key == 2)
            fixture.scripted.clear_sent();
        if (key == 4) {
            EXPECT_EQ(fixture.scripted.sent(),
                      "\x1b[0m\x1b[2J\x1b[HScrivlet needs a screen of at least 80 columns and 11 "
                      "rows;\r\nthis one has 70 columns and 20 rows.");
            EXPECT_TRUE(kit_output_paused(fixture.door.kit));
            fixture.scripted.clear_sent();
        }
    };
    fixture.run();
    EXPECT_FALSE(kit_output_paused(fixture.door.kit));
    EXPECT_EQ(fixture.marked_text(), "abcde|\n");
    EXPECT_TRUE(was_sent(fixture, "abcd")) << "the line drawn again, as the keys left it";
    EXPECT_TRUE(key_help_on(fixture, 29));
}

TEST(WindowChange, RowsOptionHoldsTheRows)
{
    DoorFixture fixture;
    fixture.door.settings.rows_option = 25;
    fixture.scripted.feed_window(40, 80);
    fixture.scripted.feed("x");
    fixture.run();
    EXPECT_EQ(fixture.door.settings.screen_rows, 25);
    EXPECT_EQ(kit_screen(fixture.door.kit).rows, 25);
}

TEST(WindowChange, WhatFits)
{
    const struct {
        int rows;
        int columns;
        bool fits;
    } windows[] = {{0, 0, true},  {25, 80, true}, {11, 80, true},   {10, 80, false},
                   {60, 79, false}, {100, 132, true}, {200, 80, true}};
    for (const auto& window : windows) {
        DoorControl control;
        control.window_rows = window.rows;
        control.window_columns = window.columns;
        EXPECT_EQ(window_fits(control), window.fits) << window.rows << " x " << window.columns;
    }
}

} // namespace
