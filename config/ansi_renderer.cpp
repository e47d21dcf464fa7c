/*
 * Brings a terminal up to date by sending, after a first full drawing, the cells that differ from
 * the copy kept in shown_. update walks the screen row by row, and its helpers leave out cursor
 * sequences where the remembered position, shape and visibility already fit. This holds only if
 * the returned bytes reach the terminal in full and in order; after any other output, invalidate
 * has to be called before the next update.
 */
#include "config/ansi_renderer.h"

#include "common/ansi_encoder.h"
#include "common/cp437.h"

namespace {

// Stand-ins for the glyphs of the control bytes where the terminal cannot show CP437 glyphs.
char ascii_stand_in(uint8_t character)
{
    switch (character) {
    case 0x10: case 0x1A: return '>';
    case 0x11: case 0x1B: return '<';
    case 0x18: case 0x1E: return '^';
    case 0x19: case 0x1F: return 'v';
    case 0x00: return ' ';
    default: return '*';
    }
}

} // namespace

std::string terminal_restore_sequence() { return "\x1b[0m\x1b[2J\x1b[H\x1b[0 q\x1b[?25h"; }

void AnsiRenderer::set_terminal_rows(int rows)
{
    const bool short_terminal = rows < screen_height;
    // The two layouts put the last screen row on different terminal rows, so what stands there no
    // longer matches shown_.
    if (short_terminal != short_terminal_)
        invalidate();
    short_terminal_ = short_terminal;
}

int AnsiRenderer::terminal_row(int row) const
{
    if (!short_terminal_ || row < screen_height - 1)
        return row;
    // With 25 screen rows, row 24 gives 0 and row 25 gives 24.
    return row == screen_height ? screen_height - 1 : 0;
}

void AnsiRenderer::move_to(std::string& out, int column, int row)
{
    if (column == column_ && row == row_)
        return;
    append_cursor_position(out, row, column);
    column_ = column;
    row_ = row;
}

void AnsiRenderer::set_attribute(std::string& out, uint8_t attribute)
{
    append_sgr(out, attribute_, attribute);
    attribute_ = attribute;
}

void AnsiRenderer::put_glyph(std::string& out, uint8_t character) const
{
    if (utf8_)
        append_cp437_utf8(out, character);
    else if (character < 32 || character == 127)
        out += ascii_stand_in(character);
    else
        out += static_cast<char>(character);
}

void AnsiRenderer::place_cursor(std::string& out, const TextScreen& screen)
{
    const int row = terminal_row(screen.cursor_row);
    // A cursor on the row that is left out is hidden, as it has no place to stand.
    const bool visible = screen.cursor_shape != CursorShape::hidden && row > 0;
    if (visible) {
        move_to(out, screen.cursor_column, row);
        const bool solid = screen.cursor_shape == CursorShape::solid;
        if (solid != solid_)
            out += solid ? "\x1b[2 q" : "\x1b[0 q"; // a steady block, or the terminal's own
        solid_ = solid;
    }
    if (visible != (cursor_visible_ == 1))
        out += visible ? "\x1b[?25h" : "\x1b[?25l";
    cursor_visible_ = visible ? 1 : 0;
}

std::string AnsiRenderer::update(const TextScreen& screen)
{
    std::string out;
    if (!valid_) {
        out += "\x1b[0m\x1b[?25l\x1b[2J";
        attribute_ = -1;
        // Zero matches no 1-based position, so the first move_to after the clear sends a position.
        column_ = row_ = 0;
        cursor_visible_ = 0;
    }
    for (int row = 1; row <= screen_height; ++row) {
        const int shown_row = terminal_row(row);
        if (shown_row == 0)
            continue;
        for (int column = 1; column <= screen_width; ++column) {
            const Cell& cell = screen.cells.at(row, column);
            Cell& shown = shown_.at(row, column);
            if (valid_ && shown == cell)
                continue;
            if (cursor_visible_ == 1) {
                out += "\x1b[?25l"; // no cursor dancing over the screen while it is drawn
                cursor_visible_ = 0;
            }
            // For changes in columns 5 and 6 of one row only the first needs a position: column_
            // is already 6 for the second.
            move_to(out, column, shown_row);
            set_attribute(out, cell.attribute);
            put_glyph(out, cell.character);
            shown = cell;
            // After the last column the terminal's cursor position is its own business.
            column_ = column < screen_width ? column + 1 : 0;
        }
    }
    valid_ = true;
    place_cursor(out, screen);
    return out;
}
