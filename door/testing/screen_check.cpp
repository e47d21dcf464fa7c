/*
 * Compares the kit's screen model with what the text store says should be on it, and reports the
 * first difference as a string. check_text_area tests the window's lines first, then builds each
 * text row anew with expected_row and compares it cell by cell, and looks at the cursor last.
 * check_window judges the window alone, without a screen.
 */
#include "door/testing/screen_check.h"

#include "door/screen/quote_shape.h"
#include "door/screen/screen.h"

namespace
{
struct ExpectedCell {
    uint8_t character = ' ';
    uint8_t attribute = 0;
};

std::string describe(int row, int column, const Cell& cell, const ExpectedCell& expected)
{
    return "row " + std::to_string(row) + " column " + std::to_string(column) + ": shows " +
           std::to_string(cell.character) + "/" + std::to_string(cell.attribute) + ", expected " +
           std::to_string(expected.character) + "/" + std::to_string(expected.attribute);
}

// Columns count from 1. On a quoted line with last_mark_column 2, column 2 still has the mark
// colour and column 3 the quoted text's colour.
uint8_t attribute_at(const QuoteShape& shape, int column, uint8_t main)
{
    if (!shape.quote)
        return main;
    return column <= shape.last_mark_column ? quote_attribute : quote_text_attribute;
}

// The cells of one text line as the editor display draws it, padded with blanks.
std::array<ExpectedCell, ScreenCells::columns> expected_row(const DoorContext& door, int line)
{
    const uint8_t main = door.settings.main_text_colour;
    std::array<ExpectedCell, ScreenCells::columns> cells;
    // The padding keeps the main colour on quoted lines too, since the loop below recolours only
    // the columns that hold text.
    cells.fill({' ', main});
    if (line < 0)
        return cells;
    const TextStore& text = door.text;
    const uint32_t start = line_start(text, line);
    const QuoteShape shape = quote_shape_at(text, start);
    const int visible = visible_length(text, line);
    const uint32_t end = start + static_cast<uint32_t>(visible);
    // The visible length leaves out the line break mark, but the mark is drawn: a line of 5
    // characters and a mark fills 6 cells.
    const bool mark = end < text.length() && text.buffer()[end] == line_break_mark;
    for (int column = 1; column <= visible + (mark ? 1 : 0) && column <= ScreenCells::columns;
         ++column)
        cells[static_cast<size_t>(column - 1)] = {
            shown_byte(text.buffer()[start + static_cast<uint32_t>(column - 1)]),
            attribute_at(shape, column, main)};
    return cells;
}
} // namespace

std::string check_text_area(const DoorContext& door)
{
    const EditCursor& cursor = door.cursor;
    const int rows = door.settings.screen_rows;
    // A page taller than the screen model cannot be compared and counts as agreeing.
    if (rows > kit_screen(door.kit).rows)
        return "";
    // This comes before the cells because the loop below takes its line numbers from the window.
    if (cursor.line < cursor.top_line || cursor.line > cursor.bottom_line ||
        cursor.bottom_line != bottom_line_for(door.text, cursor.top_line, rows))
        return "window: line " + std::to_string(cursor.line) + " top " +
               std::to_string(cursor.top_line) + " bottom " + std::to_string(cursor.bottom_line);
    const ScreenCells& screen = kit_screen(door.kit);
    for (int row = first_text_row; row <= last_text_row(rows); ++row) {
        const int line = cursor.top_line + row - first_text_row;
        const auto expected = expected_row(door, line <= cursor.bottom_line ? line : -1);
        for (int column = 1; column <= ScreenCells::columns; ++column) {
            const Cell& cell =
                screen.cells[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
            const ExpectedCell& want = expected[static_cast<size_t>(column - 1)];
            if (cell.character != want.character || cell.attribute != want.attribute)
                return describe(row, column, cell, want);
        }
    }
    const int cursor_row = text_row(cursor.top_line, cursor.line);
    if (screen.cursor_row != cursor_row || screen.cursor_column != cursor.column)
        return "cursor at " + std::to_string(screen.cursor_row) + "," +
               std::to_string(screen.cursor_column) + ", expected " + std::to_string(cursor_row) +
               "," + std::to_string(cursor.column);
    return "";
}

// Asks less than check_text_area: bottom_line may stop short of the last line that would fit, but
// may not go beyond it.
std::string check_window(const TextStore& text, const EditCursor& cursor, int screen_rows)
{
    if (cursor.line < cursor.top_line || cursor.line > cursor.bottom_line)
        return "cursor line outside the window";
    if (cursor.bottom_line >= text.line_count())
        return "bottom line beyond the text";
    if (cursor.bottom_line > window_last_line(cursor.top_line, screen_rows))
        return "window holds more lines than the text area's rows";
    return {};
}
