#include "config/ansi_renderer.h"

#include "config/tests/screen_text.h"
#include "tests/e2e/harness/caller_terminal.h"

#include <gtest/gtest.h>

namespace {

TextScreen sample_screen()
{
    TextScreen screen;
    screen_set_attribute(screen, 0x1F);
    screen_clear(screen);
    screen_goto(screen, 1, 1);
    screen_put_text(screen, "\xC9\xCD\xBB \xB1\x10\x18 caf\x82");
    screen_set_attribute(screen, 0x3E);
    screen_goto(screen, 77, 25);
    screen_put_text(screen, "end");
    // "end" covers columns 77 to 79, so the corner cell is set on its own; writing there is what
    // could make a terminal scroll.
    screen_put_rect(screen, 80, 25, 80, 25, CellRect{Cell{'!', 0x3E}}); // the very last cell
    screen_set_attribute(screen, 0x4E);
    screen_goto(screen, 10, 12);
    screen_put_text(screen, "mid");
    screen_cursor(screen, CursorShape::hidden);
    return screen;
}

// Every cell as the terminal shows it against the screen: glyph and colours.
void expect_same(const CallerTerminal& terminal, const TextScreen& screen)
{
    for (int row = 1; row <= screen_height; ++row) {
        EXPECT_EQ(terminal.row(row), screen_row_text(screen, row)) << "row " << row;
        for (int column = 1; column <= screen_width; ++column) {
            const uint8_t attribute = screen.cells.at(row, column).attribute;
            ASSERT_EQ(terminal.foreground_at(row, column), attribute & 0x0F) << row << "," << column;
            ASSERT_EQ(terminal.background_at(row, column), (attribute >> 4) & 0x07);
        }
    }
}

} // namespace

TEST(AnsiRenderer, TheTerminalShowsTheScreen)
{
    TextScreen screen = sample_screen();
    AnsiRenderer renderer(true);
    CallerTerminal terminal(25, 80, true);
    terminal.feed(renderer.update(screen));
    expect_same(terminal, screen);

    // Later frames send only what changed.
    screen_set_attribute(screen, 0x07);
    screen_goto(screen, 40, 5);
    screen_put_text(screen, "x");
    const std::string bytes = renderer.update(screen);
    // One cell changed, so the limit leaves room for a cursor move, a colour and the character,
    // but not for a repaint.
    EXPECT_LT(bytes.size(), 30u);
    EXPECT_EQ(bytes.find("\x1b[2J"), std::string::npos);
    terminal.feed(bytes);
    expect_same(terminal, screen);
    EXPECT_EQ(renderer.update(screen), "");

    // Invalidated: all of it again, from a cleared terminal.
    renderer.invalidate();
    // The old terminal already shows the right cells and would hide an invalidate that did
    // nothing.
    CallerTerminal fresh(25, 80, true);
    fresh.feed(renderer.update(screen));
    expect_same(fresh, screen);
}

TEST(AnsiRenderer, EightBitTerminalGetsCp437Bytes)
{
    const TextScreen screen = sample_screen();
    AnsiRenderer renderer(false);
    CallerTerminal terminal(25, 80, false);
    terminal.feed(renderer.update(screen));
    // Box characters and letters as their CP437 bytes; the control-byte glyphs as stand-ins.
    EXPECT_EQ(terminal.row(1).substr(0, 12), "\xC9\xCD\xBB \xB1>^ caf\x82");
}

TEST(AnsiRenderer, CursorShownWhereTheScreenHasIt)
{
    TextScreen screen = sample_screen();
    AnsiRenderer renderer(true);
    std::string bytes = renderer.update(screen);
    EXPECT_NE(bytes.find("\x1b[?25l"), std::string::npos);
    EXPECT_EQ(bytes.find("\x1b[?25h"), std::string::npos);
    screen_goto(screen, 37, 12);
    screen_cursor(screen, CursorShape::normal);
    CallerTerminal terminal(25, 80, true);
    terminal.feed(bytes);
    // No cell differs from the last frame, so the cursor change alone has to produce output.
    bytes = renderer.update(screen);
    terminal.feed(bytes);
    EXPECT_NE(bytes.find("\x1b[?25h"), std::string::npos);
    EXPECT_EQ(terminal.cursor_row(), 12);
    EXPECT_EQ(terminal.cursor_column(), 37);
}

// A terminal of 24 rows shows rows 1 to 23 and, on its last row, the screen's row 25; the
// screen's row 24 (the background alone in the program) is left out.
TEST(AnsiRenderer, TwentyFourRowTerminalShowsTheLastRowAtTheBottom)
{
    TextScreen screen = sample_screen();
    screen_set_attribute(screen, 0x1F);
    screen_goto(screen, 1, 24);
    screen_put_text(screen, "left out");
    screen_goto(screen, 30, 25);
    screen_cursor(screen, CursorShape::normal);
    AnsiRenderer renderer(true);
    renderer.set_terminal_rows(24);
    CallerTerminal terminal(24, 80, true);
    terminal.feed(renderer.update(screen));
    for (int row = 1; row <= 23; ++row)
        EXPECT_EQ(terminal.row(row), screen_row_text(screen, row)) << "row " << row;
    EXPECT_EQ(terminal.row(24), screen_row_text(screen, 25));
    EXPECT_FALSE(terminal.contains("left out"));
    EXPECT_EQ(terminal.cursor_row(), 24);
    EXPECT_EQ(terminal.cursor_column(), 30);

    // A change on row 25 goes to the terminal's row 24.
    screen_set_attribute(screen, 0x3E);
    screen_goto(screen, 2, 25);
    screen_put_text(screen, "help");
    terminal.feed(renderer.update(screen));
    EXPECT_EQ(terminal.row(24), screen_row_text(screen, 25));
}
