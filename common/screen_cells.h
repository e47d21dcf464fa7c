#pragma once
// The cells of a text screen 80 columns wide, 25 rows like the PC's unless a caller's screen has
// another number (up to max_rows), each a CP437 character and its PC attribute (background * 16 +
// foreground), and the position where the next character goes: the kit's model of what the local
// screen and the caller show, and scrivcfg's 80 x 25 text screen. Rows and columns are 1-based.
// Writing behaves as on the PC's text screen and the ANSI-BBS terminals BBS callers use: a
// character written to column 80 moves the position to column 1 of the next row at once, and a
// new row at the bottom scrolls the screen up.

#include <array>
#include <cstdint>
#include <string>

struct Cell {
    uint8_t character = ' ';
    uint8_t attribute = 7;
    bool operator==(const Cell&) const = default;
};

struct ScreenCells {
    static constexpr int default_rows = 25;
    // The most rows a caller's screen is given: more than any terminal window shows at a size
    // one can read, and the rest of a taller one stays unused.
    static constexpr int max_rows = 100;
    static constexpr int columns = 80;
    // Cells of rows beyond `rows` are kept but not part of the screen.
    std::array<std::array<Cell, columns>, max_rows> cells{};
    int rows = default_rows;
    int cursor_row = 1; // where the next character goes
    int cursor_column = 1;

    Cell& at(int row, int column) { return cells[row - 1][column - 1]; }
    const Cell& at(int row, int column) const { return cells[row - 1][column - 1]; }
    // The characters of a row as CP437 bytes, trailing blanks kept; "" for a row off the screen.
    std::string row_text(int row) const;
};

void cells_clear(ScreenCells& screen, uint8_t attribute); // the cursor to 1,1
void cells_clear_to_eol(ScreenCells& screen, uint8_t attribute);
void cells_clear_line_start(ScreenCells& screen, uint8_t attribute); // column 1 to the cursor
void cells_clear_below(ScreenCells& screen, uint8_t attribute);      // the cursor to the end
void cells_clear_above(ScreenCells& screen, uint8_t attribute);      // the start to the cursor
void cells_set_cursor(ScreenCells& screen, int row, int column);     // clamped to the screen
// Writes a character at the cursor and advances. Returns true when it wrapped to the next row.
bool cells_put_glyph(ScreenCells& screen, uint8_t character, uint8_t attribute);
void cells_carriage_return(ScreenCells& screen);
void cells_line_feed(ScreenCells& screen, uint8_t attribute); // scrolls at the bottom row
void cells_backspace(ScreenCells& screen);                    // moves left, erases nothing
void cells_tab(ScreenCells& screen);                          // to the next stop of every 8
// Every row one up, the new bottom row blank in the attribute; the cursor stays.
void cells_scroll_up(ScreenCells& screen, uint8_t attribute);
// Rows first..last move by count rows, down when count is above 0 and up when below; what moves
// past either end of the range is gone, the rows it leaves are blank in the attribute, and the
// rows outside the range and the cursor stay: insert and delete line, and the scrolling of a
// region, on a terminal. Rows are clamped to the screen.
void cells_move_rows(ScreenCells& screen, int first, int last, int count, uint8_t attribute);
// The screen gets this many rows (1 to max_rows): rows it gains are blank in the attribute, the
// cursor is held on the screen.
void cells_resize(ScreenCells& screen, int rows, uint8_t attribute);
