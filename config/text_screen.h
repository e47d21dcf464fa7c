#pragma once
// The 80 x 25 PC text screen of the configuration program, kept in memory: the screen's cells
// (common/screen_cells.h) with the output position as their cursor, a current attribute, and the
// cursor the user sees. The operations behave like writing into the PC's text video buffer; a
// ScreenDevice shows the result on a terminal. Rows and columns are 1-based.

#include "common/screen_cells.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int screen_width = ScreenCells::columns;
constexpr int screen_height = ScreenCells::default_rows;

// A rectangle of cells, row by row, as the screen's rectangle copies use it.
using CellRect = std::vector<Cell>;

enum class CursorShape : uint8_t { hidden = 0, solid = 1, normal = 2 };

struct TextScreen {
    ScreenCells cells; // cells.cursor_row and cursor_column: the output position
    uint8_t attribute = 0x07;
    CursorShape cursor_shape = CursorShape::normal;
    bool cursor_follows = false; // the cursor moves along with output
    int cursor_column = 1;       // where the cursor stands
    int cursor_row = 1;
};

// Attribute 7; the position stays where the cursor is.
void screen_init(TextScreen& screen);
// Sets the attribute (the configuration program's colours are given as attributes).
void screen_set_attribute(TextScreen& screen, uint8_t attribute);
// 1 and the position (and the cursor) moved; 0 and nothing changed when either is outside.
int screen_goto(TextScreen& screen, int column, int row);
// Writes at the position with the current attribute and advances; backspace, line feed and
// carriage return move the position; past column 80 the next row, past row 25 a scroll.
void screen_put_char(TextScreen& screen, uint8_t character);
// Each character as screen_put_char, except that backspace is written as a character; ends at a
// NUL.
void screen_put_text(TextScreen& screen, std::string_view text);
// Blanks from the position to column 80 in the current attribute; the position stays.
void screen_clear_eol(TextScreen& screen);
// Copies cells onto the rectangle (1-based, inclusive); false, and nothing drawn, when the
// rectangle is outside the screen or the cells are too few. The position stays.
bool screen_put_rect(TextScreen& screen, int left, int top, int right, int bottom,
                     const CellRect& cells);
// The cells of a rectangle, row by row; empty when the rectangle is outside the screen.
CellRect screen_get_rect(const TextScreen& screen, int left, int top, int right, int bottom);
// The whole screen blank in the current attribute; position and cursor at (1, 1).
void screen_clear(TextScreen& screen);
// Hidden, or shown at the position and following output from now on.
void screen_cursor(TextScreen& screen, CursorShape shape);

