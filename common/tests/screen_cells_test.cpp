#include "common/screen_cells.h"

#include <gtest/gtest.h>

namespace {

std::string trimmed(const ScreenCells& screen, int row)
{
    std::string text = screen.row_text(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(ScreenCells, GlyphsWrapAtColumn80AndScrollAtTheBottom)
{
    ScreenCells screen;
    cells_set_cursor(screen, 1, 79);
    EXPECT_FALSE(cells_put_glyph(screen, 'a', 7));
    EXPECT_TRUE(cells_put_glyph(screen, 'b', 7));
    EXPECT_EQ(screen.cursor_row, 2);
    EXPECT_EQ(screen.cursor_column, 1);
    cells_set_cursor(screen, 25, 80);
    cells_put_glyph(screen, 'z', 0x1F);
    EXPECT_EQ(screen.cursor_row, 25);
    EXPECT_EQ(screen.cursor_column, 1);
    EXPECT_EQ(trimmed(screen, 24), std::string(79, ' ') + "z"); // the screen moved up one row
    EXPECT_EQ(screen.cells[24][0].attribute, 0x1F);
}

TEST(ScreenCells, CursorIsClampedAndControlsMove)
{
    ScreenCells screen;
    cells_set_cursor(screen, 0, 200);
    EXPECT_EQ(screen.cursor_row, 1);
    EXPECT_EQ(screen.cursor_column, 80);
    cells_set_cursor(screen, 3, 3);
    cells_tab(screen);
    EXPECT_EQ(screen.cursor_column, 9);
    cells_backspace(screen);
    EXPECT_EQ(screen.cursor_column, 8);
    cells_carriage_return(screen);
    cells_backspace(screen);
    EXPECT_EQ(screen.cursor_column, 1);
}

TEST(ScreenCells, ClearsUseTheAttribute)
{
    ScreenCells screen;
    cells_set_cursor(screen, 2, 1);
    for (char c : std::string("hello world"))
        cells_put_glyph(screen, static_cast<uint8_t>(c), 7);
    cells_set_cursor(screen, 2, 6);
    cells_clear_to_eol(screen, 0x10);
    EXPECT_EQ(trimmed(screen, 2), "hello");
    EXPECT_EQ(screen.cells[1][79].attribute, 0x10);
    cells_clear(screen, 0x20);
    EXPECT_EQ(trimmed(screen, 2), "");
    EXPECT_EQ(screen.cells[24][79].attribute, 0x20);
    EXPECT_EQ(screen.cursor_row, 1);
}

// A caller's screen of its own length: the bottom row, where writing scrolls, moves with it; rows
// it gains are blank in the attribute, rows it loses are gone, the cursor stays on the screen.
TEST(ScreenCells, ResizedScreenScrollsAtItsOwnBottomRow)
{
    ScreenCells screen;
    cells_resize(screen, 50, 0x1F);
    EXPECT_EQ(screen.rows, 50);
    EXPECT_EQ(screen.cells[49][0].attribute, 0x1F);
    cells_set_cursor(screen, 60, 1);
    EXPECT_EQ(screen.cursor_row, 50);
    cells_put_glyph(screen, 'x', 7);
    cells_line_feed(screen, 7);
    EXPECT_EQ(trimmed(screen, 49), "x") << "scrolled at row 50";

    cells_resize(screen, 24, 7);
    EXPECT_EQ(screen.cursor_row, 24);
    EXPECT_EQ(screen.row_text(25), "");
    cells_resize(screen, 0, 7);
    EXPECT_EQ(screen.rows, 1);
    cells_resize(screen, 1000, 7);
    EXPECT_EQ(screen.rows, ScreenCells::max_rows);
    EXPECT_EQ(trimmed(screen, ScreenCells::max_rows), "");
}

} // namespace

namespace {

// Rows 1..6 marked "1".."6", the rest blank: which row went where, after a move.
std::string rows_after_move(int first, int last, int count)
{
    ScreenCells screen;
    for (int row = 1; row <= 6; ++row) {
        cells_set_cursor(screen, row, 1);
        cells_put_glyph(screen, static_cast<uint8_t>('0' + row), 7);
    }
    cells_set_cursor(screen, 4, 9);
    cells_move_rows(screen, first, last, count, 0x17);
    EXPECT_EQ(screen.cursor_row, 4);
    EXPECT_EQ(screen.cursor_column, 9);
    std::string picture;
    for (int row = 1; row <= 6; ++row) {
        const Cell& cell = screen.at(row, 1);
        picture += cell.character == ' ' ? (cell.attribute == 0x17 ? '_' : '.') : cell.character;
    }
    return picture;
}

TEST(ScreenCells, RowsMoveWithinTheirRangeAndLeaveBlanksInTheAttribute)
{
    const struct {
        int first, last, count;
        const char* picture; // rows 1..6; "_" a blank row in the new attribute
    } cases[] = {
        {2, 5, 1, "1_2346"},  // insert line at 2 inside rows 2..5
        {2, 5, -1, "1345_6"}, // delete line at 2
        {2, 5, 2, "1__236"},
        {1, 6, -3, "456___"},
        {3, 4, 5, "12__56"}, // more than the range: all of it blank
        {2, 5, 0, "123456"},
        {5, 2, 1, "123456"}, // an empty range moves nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(rows_after_move(c.first, c.last, c.count), c.picture)
            << c.first << ".." << c.last << " by " << c.count;
}

} // namespace
