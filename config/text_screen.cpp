/*
 * Implements a PC-style text screen as operations on an array of cells; nothing here reaches a
 * terminal. Characters go through put_one, which stores or moves, wraps and scrolls, and the
 * public writers then let the cursor catch up if it is following. The rectangle copies and the
 * clear to end of line write cells directly and leave the position alone. Output relies on the
 * position staying inside the 80 by 25 cells, since at() checks nothing.
 */
#include "config/text_screen.h"

#include "common/cp437.h"

#include <algorithm>

namespace {

constexpr uint8_t backspace = 8;
constexpr uint8_t line_feed = 10;
constexpr uint8_t carriage_return = 13;

bool inside(int column, int row)
{
    return column >= 1 && column <= screen_width && row >= 1 && row <= screen_height;
}

void scroll_up(TextScreen& screen)
{
    // Copying forwards suits this overlap because the destination lies before the source. The row
    // that comes free takes the current attribute, not that of the row above.
    std::copy(screen.cells.begin() + screen_width, screen.cells.end(), screen.cells.begin());
    std::fill(screen.cells.end() - screen_width, screen.cells.end(), Cell{' ', screen.attribute});
}

void follow_with_cursor(TextScreen& screen)
{
    if (!screen.cursor_follows)
        return;
    screen.cursor_column = screen.column;
    screen.cursor_row = screen.row;
}

// Stores or moves for one character; the wrap and the scroll follow.
void put_one(TextScreen& screen, uint8_t character, bool backspace_moves)
{
    // With backspace_moves false, character 8 falls through to the last branch and is stored as a
    // glyph. When it does move, it stops at the start of the row and doesn't go back to the
    // previous one.
    if (character == backspace && backspace_moves) {
        if (screen.column > 0)
            --screen.column;
    } else if (character == line_feed) {
        ++screen.row;
    } else if (character == carriage_return) {
        screen.column = 0;
    } else {
        screen.at(screen.column, screen.row) = Cell{character, screen.attribute};
        ++screen.column;
    }
    // The wrap comes before the scroll test because it can itself push the row past the end: from
    // column 79, row 24 the position becomes 0, 25, the screen scrolls and the row returns to 24.
    // One scroll is enough, as a character advances the row by one at most.
    if (screen.column >= screen_width) {
        screen.column = 0;
        ++screen.row;
    }
    if (screen.row >= screen_height) {
        scroll_up(screen);
        screen.row = screen_height - 1;
    }
}

bool valid_rect(int left, int top, int right, int bottom)
{
    return inside(left, top) && inside(right, bottom) && left <= right && top <= bottom;
}

} // namespace

void screen_init(TextScreen& screen, bool monochrome)
{
    screen.monochrome = monochrome;
    // The position is taken from the cursor here, the reverse of follow_with_cursor; the cells and
    // the cursor's shape are left as they were.
    screen.column = screen.cursor_column;
    screen.row = screen.cursor_row;
    screen.attribute = 0x07;
}

uint8_t map_colour(int foreground, int background, bool monochrome)
{
    // Foreground 14 on background 1 gives 1 * 16 + 14 = 0x1E; the mask drops whatever doesn't fit
    // in the byte.
    if (!monochrome)
        return static_cast<uint8_t>((background * 16 + foreground) & 0xFF);
    // A monochrome screen knows normal, bright and reverse: any background is reverse video.
    uint8_t attribute = 0x07;
    if (background != 0)
        attribute = 0x7F;
    else if ((foreground & 0x0F) > 7)
        attribute = 0x0F;
    // Bit 7 of the foreground is kept: 0x8E on 0 has 14 in its low bits, which selects 0x0F, and
    // ends as 0x8F.
    return static_cast<uint8_t>(attribute | (foreground & 0x80));
}

void screen_set_colour(TextScreen& screen, int foreground, int background)
{
    screen.attribute = map_colour(foreground, background, screen.monochrome);
}

void screen_set_attribute(TextScreen& screen, uint8_t attribute) { screen.attribute = attribute; }

int screen_goto(TextScreen& screen, int column, int row)
{
    if (!inside(column, row))
        return 0;
    screen.column = column - 1;
    screen.row = row - 1;
    // Unlike output, a goto moves the cursor even when it isn't following.
    screen.cursor_column = screen.column;
    screen.cursor_row = screen.row;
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
        if (c == '\0')
            break;
        put_one(screen, static_cast<uint8_t>(c), false);
    }
    follow_with_cursor(screen);
}

void screen_clear_eol(TextScreen& screen)
{
    for (int column = screen.column; column < screen_width; ++column)
        screen.at(column, screen.row) = Cell{' ', screen.attribute};
}

bool screen_put_rect(TextScreen& screen, int left, int top, int right, int bottom,
                     const CellRect& cells)
{
    if (!valid_rect(left, top, right, bottom))
        return false;
    const int width = right - left + 1;
    // Both checks come before the first write, so a refusal leaves the screen untouched; surplus
    // cells are ignored.
    if (cells.size() < static_cast<size_t>(width * (bottom - top + 1)))
        return false;
    auto source = cells.begin();
    // The 1-based bottom serves as the 0-based end, one past the last row. For left 78 and top 24
    // the first copy starts at 23 * 80 + 77 = 1917.
    for (int row = top - 1; row < bottom; ++row) {
        std::copy_n(source, width, screen.cells.begin() + row * screen_width + left - 1);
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
    for (int row = top - 1; row < bottom; ++row) {
        const auto start = screen.cells.begin() + row * screen_width + left - 1;
        cells.insert(cells.end(), start, start + width);
    }
    return cells;
}

void screen_clear(TextScreen& screen)
{
    screen.cells.fill(Cell{' ', screen.attribute});
    screen.column = screen.row = 0;
    screen.cursor_column = screen.cursor_row = 0;
}

void screen_cursor(TextScreen& screen, CursorShape shape)
{
    screen.cursor_shape = shape;
    // Hiding leaves the cursor at its last place; both visible shapes make it follow.
    screen.cursor_follows = shape != CursorShape::hidden;
    if (screen.cursor_follows) {
        screen.cursor_column = screen.column;
        screen.cursor_row = screen.row;
    }
}

std::string screen_row_text(const TextScreen& screen, int row)
{
    std::string text;
    if (row < 1 || row > screen_height)
        return text;
    // The result can be longer than 80 bytes, since glyphs outside ASCII take several bytes in
    // UTF-8.
    for (int column = 0; column < screen_width; ++column)
        append_cp437_utf8(text, screen.at(column, row - 1).character);
    return text;
}
