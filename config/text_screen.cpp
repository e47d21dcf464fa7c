/*
 * Carries out the text screen's operations on cells in memory, keeping two places apart: the
 * output position inside the cells and the cursor the user sees. Characters go through put_one,
 * which moves the output position, and follow_with_cursor then copies it to the visible cursor if
 * that is following. Rectangle copies touch the cells alone and move neither place.
 */
#include "config/text_screen.h"

#include <algorithm>

namespace {

constexpr uint8_t backspace = 8;
constexpr uint8_t line_feed = 10;
constexpr uint8_t carriage_return = 13;

bool inside(int column, int row)
{
    return column >= 1 && column <= screen_width && row >= 1 && row <= screen_height;
}

// When not following, the cursor stays where the last goto, clear or earlier follow left it.
void follow_with_cursor(TextScreen& screen)
{
    if (!screen.cursor_follows)
        return;
    screen.cursor_column = screen.cells.cursor_column;
    screen.cursor_row = screen.cells.cursor_row;
}

// One character: stored, or a move; the wrap and the scroll follow.
void put_one(TextScreen& screen, uint8_t character, bool backspace_moves)
{
    ScreenCells& cells = screen.cells;
    // With backspace_moves false, code 8 matches no branch below and is stored as a glyph.
    if (character == backspace && backspace_moves)
        cells_backspace(cells);
    else if (character == line_feed)
        cells_line_feed(cells, screen.attribute);
    else if (character == carriage_return)
        cells_carriage_return(cells);
    else
        cells_put_glyph(cells, character, screen.attribute);
}

// Checking two corners is enough, because everything between ordered corners inside the screen is
// inside too.
bool valid_rect(int left, int top, int right, int bottom)
{
    return inside(left, top) && inside(right, bottom) && left <= right && top <= bottom;
}

} // namespace

// Copies the cursor to the output position, the opposite direction to follow_with_cursor. Cell
// contents and cursor shape are left alone.
void screen_init(TextScreen& screen)
{
    screen.cells.cursor_column = screen.cursor_column;
    screen.cells.cursor_row = screen.cursor_row;
    screen.attribute = 0x07;
}

void screen_set_attribute(TextScreen& screen, uint8_t attribute) { screen.attribute = attribute; }

int screen_goto(TextScreen& screen, int column, int row)
{
    if (!inside(column, row))
        return 0;
    cells_set_cursor(screen.cells, row, column);
    // Set without asking cursor_follows, so a goto moves a hidden cursor as well.
    screen.cursor_column = column;
    screen.cursor_row = row;
    return 1;
}

void screen_put_char(TextScreen& screen, uint8_t character)
{
    put_one(screen, character, true);
    follow_with_cursor(screen);
}

void screen_put_text(TextScreen& screen, std::string_view text)
{
    for (const char c : text) {
        // Leaves the loop, not the function, so the cursor still follows what was written before
        // the NUL.
        if (c == '\0')
            break;
        put_one(screen, static_cast<uint8_t>(c), false);
    }
    follow_with_cursor(screen);
}

void screen_clear_eol(TextScreen& screen) { cells_clear_to_eol(screen.cells, screen.attribute); }

bool screen_put_rect(TextScreen& screen, int left, int top, int right, int bottom,
                     const CellRect& cells)
{
    if (!valid_rect(left, top, right, bottom))
        return false;
    const int width = right - left + 1;
    // Tested before the first write so that a refusal draws nothing. Columns 78 to 80 on rows 24
    // and 25 need 3 * 2 = 6 cells; surplus cells are ignored.
    if (cells.size() < static_cast<size_t>(width * (bottom - top + 1)))
        return false;
    auto source = cells.begin();
    for (int row = top; row <= bottom; ++row) {
        // Relies on a row's cells lying next to each other in memory; valid_rect keeps the run
        // from passing column 80.
        std::copy_n(source, width, &screen.cells.at(row, left));
        source += width;
    }
    return true;
}

CellRect screen_get_rect(const TextScreen& screen, int left, int top, int right, int bottom)
{
    CellRect cells;
    if (!valid_rect(left, top, right, bottom))
        return cells;
    const int width = right - left + 1;
    cells.reserve(static_cast<size_t>(width * (bottom - top + 1)));
    for (int row = top; row <= bottom; ++row) {
        const Cell* start = &screen.cells.at(row, left);
        cells.insert(cells.end(), start, start + width);
    }
    return cells;
}

void screen_clear(TextScreen& screen)
{
    cells_clear(screen.cells, screen.attribute);
    screen.cursor_column = screen.cursor_row = 1;
}

void screen_cursor(TextScreen& screen, CursorShape shape)
{
    screen.cursor_shape = shape;
    // Must be set before the call below, which reads it: showing brings the cursor to the output
    // position at once, hiding leaves it in place.
    screen.cursor_follows = shape != CursorShape::hidden;
    follow_with_cursor(screen);
}
