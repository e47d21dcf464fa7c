/*
 * Keeps the screen's picture as a grid of cells and a cursor, and sends nothing itself. Rows and
 * columns count from 1, so access to the cells subtracts 1. screen_set_cursor clamps its position
 * and the other moves stay inside the grid, which lets the cursor index the cells without a check.
 */
#include "kit/screen_model.h"

#include <algorithm>

namespace {

// Both end columns are included; a from_column beyond to_column blanks nothing.
void blank_cells(KitScreen& screen, int row, int from_column, int to_column, uint8_t attribute)
{
    for (int column = from_column; column <= to_column; ++column)
        screen.cells[row - 1][column - 1] = KitCell{' ', attribute};
}

} // namespace

std::string KitScreen::row_text(int row) const
{
    std::string text;
    if (row < 1 || row > rows)
        return text;
    for (const KitCell& cell : cells[row - 1])
        text.push_back(static_cast<char>(cell.character));
    return text;
}

void screen_clear(KitScreen& screen, uint8_t attribute)
{
    for (int row = 1; row <= KitScreen::rows; ++row)
        blank_cells(screen, row, 1, KitScreen::columns, attribute);
    screen.cursor_row = 1;
    screen.cursor_column = 1;
}

void screen_clear_to_eol(KitScreen& screen, uint8_t attribute)
{
    blank_cells(screen, screen.cursor_row, screen.cursor_column, KitScreen::columns, attribute);
}

void screen_clear_line_start(KitScreen& screen, uint8_t attribute)
{
    blank_cells(screen, screen.cursor_row, 1, screen.cursor_column, attribute);
}

void screen_clear_below(KitScreen& screen, uint8_t attribute)
{
    screen_clear_to_eol(screen, attribute);
    for (int row = screen.cursor_row + 1; row <= KitScreen::rows; ++row)
        blank_cells(screen, row, 1, KitScreen::columns, attribute);
}

void screen_clear_above(KitScreen& screen, uint8_t attribute)
{
    for (int row = 1; row < screen.cursor_row; ++row)
        blank_cells(screen, row, 1, KitScreen::columns, attribute);
    screen_clear_line_start(screen, attribute);
}

void screen_set_cursor(KitScreen& screen, int row, int column)
{
    screen.cursor_row = std::clamp(row, 1, KitScreen::rows);
    screen.cursor_column = std::clamp(column, 1, KitScreen::columns);
}

bool screen_put_glyph(KitScreen& screen, uint8_t character, uint8_t attribute)
{
    screen.cells[screen.cursor_row - 1][screen.cursor_column - 1] = KitCell{character, attribute};
    if (screen.cursor_column < KitScreen::columns) {
        ++screen.cursor_column;
        return false;
    }
    // The last column wraps at once. On the bottom row this also scrolls, so the glyph just
    // written ends up one row higher. On true, put_glyph forgets where the caller's cursor is.
    screen.cursor_column = 1;
    screen_line_feed(screen, attribute);
    return true;
}

void screen_carriage_return(KitScreen& screen)
{
    screen.cursor_column = 1;
}

void screen_line_feed(KitScreen& screen, uint8_t attribute)
{
    if (screen.cursor_row < KitScreen::rows)
        ++screen.cursor_row;
    else
        screen_scroll_up(screen, attribute);
}

void screen_backspace(KitScreen& screen)
{
    if (screen.cursor_column > 1)
        --screen.cursor_column;
}

void screen_tab(KitScreen& screen)
{
    // Stops are at 1, 9, 17 and so on: column 8 goes to 9, column 9 to 17. Past the last stop the
    // cursor rests in the last column.
    int next = ((screen.cursor_column - 1) / 8 + 1) * 8 + 1;
    screen.cursor_column = std::min(next, KitScreen::columns);
}

void screen_scroll_up(KitScreen& screen, uint8_t attribute)
{
    // Rows move from the top down, so each is read before it is overwritten. The cursor stays
    // where it is.
    std::move(screen.cells.begin() + 1, screen.cells.end(), screen.cells.begin());
    blank_cells(screen, KitScreen::rows, 1, KitScreen::columns, attribute);
}
