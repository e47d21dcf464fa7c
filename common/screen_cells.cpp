/*
 * Applies the basic operations of a text terminal to a ScreenCells grid. Nearly all of them come
 * down to blanking a stretch of cells, moving whole rows or shifting the cursor, and glyphs, line
 * feeds and scrolling build on one another: a glyph in the last column does a line feed, which on
 * the bottom row scrolls. The cell access checks no bounds, so the operations rely on the cursor
 * being on the screen and keep it there.
 */
#include "common/screen_cells.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Both columns are included, and a start beyond the end blanks nothing.
void blank_cells(ScreenCells& screen, int row, int from_column, int to_column, uint8_t attribute)
{
    for (int column = from_column; column <= to_column; ++column)
        screen.at(row, column) = Cell{' ', attribute};
}

} // namespace

std::string ScreenCells::row_text(int row) const
{
    std::string text;
    if (row < 1 || row > rows)
        return text;
    for (const Cell& cell : cells[row - 1])
        text.push_back(static_cast<char>(cell.character));
    return text;
}

void cells_clear(ScreenCells& screen, uint8_t attribute)
{
    for (int row = 1; row <= screen.rows; ++row)
        blank_cells(screen, row, 1, ScreenCells::columns, attribute);
    screen.cursor_row = 1;
    screen.cursor_column = 1;
}

void cells_clear_to_eol(ScreenCells& screen, uint8_t attribute)
{
    blank_cells(screen, screen.cursor_row, screen.cursor_column, ScreenCells::columns, attribute);
}

void cells_clear_line_start(ScreenCells& screen, uint8_t attribute)
{
    blank_cells(screen, screen.cursor_row, 1, screen.cursor_column, attribute);
}

void cells_clear_below(ScreenCells& screen, uint8_t attribute)
{
    cells_clear_to_eol(screen, attribute);
    for (int row = screen.cursor_row + 1; row <= screen.rows; ++row)
        blank_cells(screen, row, 1, ScreenCells::columns, attribute);
}

void cells_clear_above(ScreenCells& screen, uint8_t attribute)
{
    for (int row = 1; row < screen.cursor_row; ++row)
        blank_cells(screen, row, 1, ScreenCells::columns, attribute);
    cells_clear_line_start(screen, attribute);
}

void cells_set_cursor(ScreenCells& screen, int row, int column)
{
    screen.cursor_row = std::clamp(row, 1, screen.rows);
    screen.cursor_column = std::clamp(column, 1, ScreenCells::columns);
}

bool cells_put_glyph(ScreenCells& screen, uint8_t character, uint8_t attribute)
{
    screen.at(screen.cursor_row, screen.cursor_column) = Cell{character, attribute};
    if (screen.cursor_column < ScreenCells::columns) {
        ++screen.cursor_column;
        return false;
    }
    screen.cursor_column = 1;
    // The new bottom row of a scroll takes this glyph's attribute.
    cells_line_feed(screen, attribute);
    return true;
}

void cells_carriage_return(ScreenCells& screen)
{
    screen.cursor_column = 1;
}

void cells_line_feed(ScreenCells& screen, uint8_t attribute)
{
    if (screen.cursor_row < screen.rows)
        ++screen.cursor_row;
    else
        cells_scroll_up(screen, attribute);
}

void cells_backspace(ScreenCells& screen)
{
    if (screen.cursor_column > 1)
        --screen.cursor_column;
}

void cells_tab(ScreenCells& screen)
{
    // Columns 1 to 8 go to 9, and 9 to 16 go to 17. From column 73 on the next stop would be 81,
    // so the cursor stops at 80 and a tab never wraps.
    int next = ((screen.cursor_column - 1) / 8 + 1) * 8 + 1;
    screen.cursor_column = std::min(next, ScreenCells::columns);
}

void cells_scroll_up(ScreenCells& screen, uint8_t attribute)
{
    std::move(screen.cells.begin() + 1, screen.cells.begin() + screen.rows, screen.cells.begin());
    blank_cells(screen, screen.rows, 1, ScreenCells::columns, attribute);
}

void cells_move_rows(ScreenCells& screen, int first, int last, int count, uint8_t attribute)
{
    first = std::max(first, 1);
    last = std::min(last, screen.rows);
    if (first > last || count == 0)
        return;
    const int span = last - first + 1;
    // A count larger than the range would reach rows outside it; held to the span, it moves
    // nothing and blanks the whole range.
    const int shift = std::clamp(count, -span, span);
    auto begin = screen.cells.begin() + (first - 1);
    auto end = screen.cells.begin() + last;
    // Source and target overlap, so a move down must copy from the last row and a move up from the
    // first, or rows would be overwritten before they are copied.
    if (shift > 0)
        std::move_backward(begin, end - shift, end);
    else
        std::move(begin - shift, end, begin);
    // For rows 5 to 10, a count of 2 blanks 5 and 6; a count of -2 blanks from 10 - 2 + 1 = 9, so
    // 9 and 10.
    const int blank_first = shift > 0 ? first : last + shift + 1;
    for (int row = blank_first; row < blank_first + std::abs(shift); ++row)
        blank_cells(screen, row, 1, ScreenCells::columns, attribute);
}

void cells_resize(ScreenCells& screen, int rows, uint8_t attribute)
{
    rows = std::clamp(rows, 1, ScreenCells::max_rows);
    // Rows below the old bottom may still hold text from when the screen was taller, so they are
    // blanked before they come into view. When the screen shrinks the loop does not run.
    for (int row = screen.rows + 1; row <= rows; ++row)
        blank_cells(screen, row, 1, ScreenCells::columns, attribute);
    screen.rows = rows;
    screen.cursor_row = std::min(screen.cursor_row, rows);
}
