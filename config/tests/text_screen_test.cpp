/*
 * Drives a TextScreen through its free functions and reads the cells and both positions back
 * directly. The screen carries state from step to step, so each expectation depends on the calls
 * before it, starting with the clear that gives a known blank grid. The functions take column then
 * row, while cells.at takes row then column.
 */
#include "config/text_screen.h"

#include "config/tests/screen_text.h"

#include <gtest/gtest.h>

namespace {

std::string row_prefix(const TextScreen& screen, int row, size_t length)
{
    return screen.cells.row_text(row).substr(0, length);
}

TEST(TextScreen, GotoOutsideKeepsThePosition)
{
    TextScreen screen;
    screen_clear(screen);
    ASSERT_EQ(screen_goto(screen, 5, 3), 1);
    // Column 81, row 26 and column 0 each lie just past an edge. The x then lands at column 5 of
    // row 3, so none of the refusals disturbed the output position.
    EXPECT_EQ(screen_goto(screen, 81, 3), 0);
    EXPECT_EQ(screen_goto(screen, 5, 26), 0);
    EXPECT_EQ(screen_goto(screen, 0, 1), 0);
    screen_put_char(screen, 'x');
    EXPECT_EQ(screen.cells.at(3, 5).character, 'x');
    EXPECT_EQ(screen.cells.cursor_column, 6);
}

TEST(TextScreen, WrapsAtColumn80AndScrollsAtRow25)
{
    TextScreen screen;
    screen_set_attribute(screen, 0x1E);
    screen_clear(screen);
    screen_goto(screen, 80, 1);
    screen_put_char(screen, 'a');
    // The wrap happens as column 80 is filled, not when the next character arrives.
    EXPECT_EQ(screen.cells.cursor_column, 1);
    EXPECT_EQ(screen.cells.cursor_row, 2);

    screen_goto(screen, 1, 1);
    screen_put_text(screen, "top");
    screen_goto(screen, 1, 25);
    screen_put_text(screen, "bottom");
    // A second attribute makes the row that scrolls in distinguishable from the cells cleared with
    // 0x1E.
    screen_set_attribute(screen, 0x3F);
    screen_goto(screen, 80, 25);
    screen_put_char(screen, 'z');
    // The screen moved up one row: "bottom" is on row 24 now, row 25 is blank in the current
    // attribute and the position is at its start.
    EXPECT_EQ(row_prefix(screen, 24, 6), "bottom");
    EXPECT_EQ(screen.cells.at(24, 80).character, 'z');
    EXPECT_EQ(screen.cells.at(25, 1), (Cell{' ', 0x3F}));
    EXPECT_EQ(row_prefix(screen, 1, 3), "   "); // "top" scrolled away, blank row 2 came up
    EXPECT_EQ(screen.cells.cursor_row, 25);
    EXPECT_EQ(screen.cells.cursor_column, 1);
}

TEST(TextScreen, ControlCharactersMoveAndTextWritesBackspace)
{
    TextScreen screen;
    screen_clear(screen);
    screen_goto(screen, 1, 1);
    screen_put_char(screen, 8); // at column 1: stays
    EXPECT_EQ(screen.cells.cursor_column, 1);
    screen_put_text(screen, "ab");
    screen_put_char(screen, 8);
    // Backspace erases nothing: after "ab" it steps from column 3 to 2, and it is the c that
    // replaces the b. The position is then 3 again, which the line feed keeps.
    screen_put_char(screen, 'c');
    EXPECT_EQ(row_prefix(screen, 1, 2), "ac");
    screen_put_char(screen, 10);
    EXPECT_EQ(screen.cells.cursor_row, 2);
    EXPECT_EQ(screen.cells.cursor_column, 3);
    screen_put_char(screen, 13);
    EXPECT_EQ(screen.cells.cursor_column, 1);
    screen_put_text(screen, "x\by");
    EXPECT_EQ(screen.cells.at(2, 2).character, 8);
    EXPECT_EQ(screen.cells.at(2, 3).character, 'y');
}

TEST(TextScreen, RectanglesCopyBothWaysAndAreChecked)
{
    TextScreen screen;
    screen_clear(screen);
    CellRect cells;
    for (int i = 0; i < 6; ++i)
        cells.push_back(Cell{static_cast<uint8_t>('A' + i), static_cast<uint8_t>(i)});
    // Three columns by two rows take all six cells: A to C on row 24, D to F on row 25, ending in
    // the screen's last corner.
    ASSERT_TRUE(screen_put_rect(screen, 78, 24, 80, 25, cells));
    EXPECT_EQ(screen.cells.at(24, 78), cells[0]);
    EXPECT_EQ(screen.cells.at(25, 80), cells[5]);
    EXPECT_EQ(screen_get_rect(screen, 78, 24, 80, 25), cells);

    // The whole grid is compared, so a refused copy that had drawn part of its cells would show.
    // Columns 1 to 4 on two rows need eight cells and there are six.
    const TextScreen before = screen;
    EXPECT_FALSE(screen_put_rect(screen, 79, 24, 81, 25, cells)); // off the screen
    EXPECT_FALSE(screen_put_rect(screen, 1, 1, 4, 2, cells));     // too few cells
    EXPECT_FALSE(screen_put_rect(screen, 3, 1, 2, 1, cells));     // right of left
    EXPECT_EQ(screen.cells.cells, before.cells.cells);
    EXPECT_TRUE(screen_get_rect(screen, 0, 1, 3, 1).empty());
}

TEST(TextScreen, ClearEolAndClear)
{
    TextScreen screen;
    screen_set_attribute(screen, 0x1F);
    screen_clear(screen);
    EXPECT_EQ(screen.cells.at(25, 80), (Cell{' ', 0x1F}));
    screen_goto(screen, 70, 5);
    screen_set_attribute(screen, 0x3E);
    screen_clear_eol(screen);
    EXPECT_EQ(screen.cells.at(5, 69).attribute, 0x1F);
    EXPECT_EQ(screen.cells.at(5, 70).attribute, 0x3E);
    EXPECT_EQ(screen.cells.at(5, 80).attribute, 0x3E);
    EXPECT_EQ(screen.cells.cursor_column, 70);
}

TEST(TextScreen, CursorFollowsOutputOnlyWhenShown)
{
    TextScreen screen;
    screen_clear(screen);
    screen_cursor(screen, CursorShape::hidden);
    screen_goto(screen, 10, 10);
    screen_put_text(screen, "abc");
    // The text moved the output position to column 13 but left the hidden cursor where the goto
    // put it. Showing the cursor brings it to 13, and "de" takes it on to 15.
    EXPECT_EQ(screen.cursor_column, 10);
    screen_cursor(screen, CursorShape::normal);
    screen_put_text(screen, "de");
    EXPECT_EQ(screen.cursor_column, 15);
    // String offset 9 is screen column 10.
    EXPECT_EQ(screen_row_text(screen, 10).substr(9, 5), "abcde");
}

} // namespace
