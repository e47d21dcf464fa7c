#pragma once
// The 80 x 25 PC text screen of the configuration program, kept in memory: one cell per
// character position holding the CP437 character and its PC attribute (background * 16 +
// foreground), an output position, a current attribute and the cursor. The operations behave
// like writing into the PC's text video buffer; a ScreenDevice shows the result on a terminal.
// Rows and columns are 1-based in the operations and 0-based inside.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int screen_width = 80;
constexpr int screen_height = 25;

struct Cell {
    uint8_t character = ' ';
    uint8_t attribute = 0x07;
    bool operator==(const Cell&) const = default;
};

// A rectangle of cells, row by row, as the screen's rectangle copies use it.
using CellRect = std::vector<Cell>;

enum class CursorShape : uint8_t { hidden = 0, solid = 1, normal = 2 };

struct TextScreen {
    std::array<Cell, screen_width * screen_height> cells{};
    int column = 0; // output position, 0-79
    int row = 0;    // 0-24
    uint8_t attribute = 0x07;
    bool monochrome = false;
    CursorShape cursor_shape = CursorShape::normal;
    bool cursor_follows = false; // the cursor moves along with output
    int cursor_column = 0;       // where the cursor stands, 0-based
    int cursor_row = 0;

    Cell& at(int column0, int row0) { return cells[static_cast<size_t>(row0 * screen_width + column0)]; }
    const Cell& at(int column0, int row0) const
    {
        return cells[static_cast<size_t>(row0 * screen_width + column0)];
    }
};

// Attribute 7 and the chosen colour mapping; the position stays where the cursor is.
void screen_init(TextScreen& screen, bool monochrome);
// The attribute for a colour pair under the colour or the monochrome mapping.
uint8_t map_colour(int foreground, int background, bool monochrome);
void screen_set_colour(TextScreen& screen, int foreground, int background);
// Sets the attribute itself (the configuration program's colours are given as attributes).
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

// A row (1-based) as UTF-8 text, the CP437 glyphs translated: how tests read the screen.
std::string screen_row_text(const TextScreen& screen, int row);
