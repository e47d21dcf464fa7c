/*
 * Turns the bytes a door sends into a picture that tests can question, by way of libvterm. Bytes
 * enter through feed(), which in eight-bit mode recodes the high ones so that libvterm keeps them
 * as plain characters; the reading methods undo that recoding. Everything here shares one
 * emulator, so a reading shows the state after the last feed(), resize() or clear(). Positions are
 * 1-based outside and 0-based in libvterm, and colours are changed from ANSI to PC order on the
 * way out.
 */
#include "tests/e2e/harness/caller_terminal.h"

#include <vterm.h>

namespace {
// ANSI colour index to PC colour: the two orders differ in red and blue.
int pc_colour(int ansi_index)
{
    // ANSI 1 (red) becomes PC 4 and ANSI 3 becomes 6, while 0, 2, 5 and 7 stay put. An index
    // outside 0-7 comes back unchanged.
    static const int map[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return ansi_index >= 0 && ansi_index < 8 ? map[ansi_index] : ansi_index;
}

// Each branch puts the length marker in the first byte and six bits in each later one: 0xE0C4
// takes the three-byte branch and gives EE 83 84.
void append_utf8(std::string& out, uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}
} // namespace

CallerTerminal::CallerTerminal(int rows, int columns, bool utf8)
    : vt_(vterm_new(rows, columns)), rows_(rows), columns_(columns), utf8_(utf8)
{
    // libvterm always decodes UTF-8 here; in eight-bit mode feed() hands it each byte as a code
    // point of its own.
    vterm_set_utf8(vt_, 1);
    // The screen layer belongs to vt_ and goes with it in vterm_free, so it is not freed
    // separately. It has to be reset before its first use.
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
}

CallerTerminal::~CallerTerminal() { vterm_free(vt_); }

void CallerTerminal::feed(std::string_view bytes)
{
    if (utf8_) {
        vterm_input_write(vt_, bytes.data(), bytes.size());
        return;
    }
    // Eight-bit bytes would select C1 controls or another character set in libvterm; a BBS
    // terminal shows them as CP437 glyphs. Feed each as its own code point so the cell keeps it.
    std::string converted;
    converted.reserve(bytes.size());
    for (unsigned char byte : bytes) {
        // ASCII passes unchanged, escape sequences included, so libvterm still obeys the door's
        // cursor and colour commands.
        if (byte < 0x80)
            converted += static_cast<char>(byte);
        else
            append_utf8(converted, 0xE000u + byte); // private-use plane, mapped back in row()
    }
    vterm_input_write(vt_, converted.data(), converted.size());
}

std::string CallerTerminal::take_answers()
{
    std::string answers;
    char buffer[256];
    // Each read removes what it returns from libvterm's output buffer. The loop goes on until
    // nothing is left, so an answer longer than 256 bytes still comes out whole.
    for (size_t count; (count = vterm_output_read(vt_, buffer, sizeof buffer)) > 0;)
        answers.append(buffer, count);
    return answers;
}

void CallerTerminal::resize(int rows, int columns)
{
    // The size fields must follow libvterm's, since row() and screen_text() take their loop limits
    // from them.
    vterm_set_size(vt_, rows, columns);
    rows_ = rows;
    columns_ = columns;
    clear();
}

void CallerTerminal::clear()
{
    // Written straight to libvterm as if the program had sent it: cursor home, then erase the
    // display. The cursor therefore ends at row 1, column 1.
    const std::string_view blank = "\x1b[H\x1b[2J";
    vterm_input_write(vt_, blank.data(), blank.size());
}

uint32_t CallerTerminal::character_at(int row, int column) const
{
    VTermScreenCell cell{};
    VTermPos pos{row - 1, column - 1};
    if (!vterm_screen_get_cell(screen_, pos, &cell))
        return ' ';
    // An empty cell holds code 0 and reads as a space, like a position off the screen. In
    // eight-bit mode the private code is then taken back to its byte: 0xE0C4 becomes 0xC4.
    uint32_t code = cell.chars[0] == 0 ? ' ' : cell.chars[0];
    if (!utf8_ && code >= 0xE080 && code <= 0xE0FF)
        code -= 0xE000;
    return code;
}

std::string CallerTerminal::row(int row) const
{
    std::string out;
    for (int column = 1; column <= columns_; ++column) {
        // Blank cells are kept to the right edge, so in eight-bit mode the string has one byte per
        // column and column n is at index n - 1. In UTF-8 mode a character may take several bytes
        // and that sum fails.
        uint32_t code = character_at(row, column);
        if (utf8_)
            append_utf8(out, code);
        else
            out += static_cast<char>(code & 0xFF);
    }
    return out;
}

std::string CallerTerminal::screen_text() const
{
    std::string out;
    for (int r = 1; r <= rows_; ++r) {
        out += row(r);
        out += '\n';
    }
    return out;
}

bool CallerTerminal::contains(std::string_view text) const
{
    // The rows are joined with a newline, so a text that wraps from one row to the next is not
    // found.
    return screen_text().find(text) != std::string::npos;
}

int CallerTerminal::foreground_at(int row, int column) const
{
    VTermScreenCell cell{};
    if (!vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell))
        return -1;
    if (VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) || !VTERM_COLOR_IS_INDEXED(&cell.fg))
        return -1;
    int index = cell.fg.indexed.idx;
    // Bright indexes 8-15 convert their low part and get 8 added back: 9 gives 4 + 8 = 12. Bold on
    // plain red also gives 12, and the test below keeps bold from adding 8 twice.
    int colour = index < 8 ? pc_colour(index) : pc_colour(index - 8) + 8;
    if (cell.attrs.bold && colour < 8)
        colour += 8;
    return colour;
}

int CallerTerminal::background_at(int row, int column) const
{
    VTermScreenCell cell{};
    if (!vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell))
        return -1;
    if (VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) || !VTERM_COLOR_IS_INDEXED(&cell.bg))
        return -1;
    // The remainder drops brightness, as a PC background has eight colours: index 12 becomes 4,
    // then PC 1.
    return pc_colour(cell.bg.indexed.idx % 8);
}

int CallerTerminal::shown_foreground_at(int row, int column) const
{
    VTermScreenCell cell{};
    if (!vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell))
        return 7;
    const bool bold = cell.attrs.bold != 0;
    // Bold counts even on the default colour, where foreground_at() would give just -1: light grey
    // 7 turns into white 15.
    if (VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) || !VTERM_COLOR_IS_INDEXED(&cell.fg))
        return bold ? 15 : 7;
    return foreground_at(row, column);
}

int CallerTerminal::shown_background_at(int row, int column) const
{
    const int colour = background_at(row, column);
    return colour < 0 ? 0 : colour;
}

int CallerTerminal::cursor_row() const
{
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row + 1;
}

int CallerTerminal::cursor_column() const
{
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col + 1;
}
