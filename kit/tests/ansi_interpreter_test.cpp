#include "kit/ansi_interpreter.h"

#include <gtest/gtest.h>

namespace {

struct Emulated {
    ScreenCells screen;
    AnsiInterpreter interpreter;
    uint8_t attribute = 7;
    InterpretEffects effects;
    void run(std::string_view text)
    {
        interpret_ansi(interpreter, screen, attribute, text, effects);
    }
};

TEST(AnsiInterpreter, CursorMovesAndPlacement)
{
    Emulated e;
    e.run("\x1b[5;10Hab\x1b[2A\x1b[3Dc\x1b[10B\x1b[100Cd");
    EXPECT_EQ(e.screen.cells[4][9].character, 'a');
    EXPECT_EQ(e.screen.cells[2][8].character, 'c');   // up 2, left 3 from row 5 column 12
    EXPECT_EQ(e.screen.cells[12][79].character, 'd'); // right is clamped at column 80
    e.run("\x1b[H");
    EXPECT_EQ(e.screen.cursor_row, 1);
    EXPECT_EQ(e.screen.cursor_column, 1);
    e.run("\x1b[80Dx\x1b[s\x1b[20;20H\x1b[u");
    EXPECT_EQ(e.screen.cursor_column, 2);
    EXPECT_EQ(e.screen.cursor_row, 1);
}

TEST(AnsiInterpreter, ColoursAndErase)
{
    Emulated e;
    e.run("\x1b[0;1;34;44mX\x1b[0;30;44mY\x1b[40m");
    EXPECT_EQ(e.screen.cells[0][0].attribute, 0x19); // bright blue on blue
    EXPECT_EQ(e.screen.cells[0][1].attribute, 0x10); // black on blue
    EXPECT_EQ(e.attribute, 0x00);
    EXPECT_TRUE(e.effects.attribute_set);
    e.run("\x1b[mZ\x1b[1;1H\x1b[K");
    EXPECT_EQ(e.screen.row_text(1), std::string(80, ' '));
    e.run("q\x1b[2J");
    EXPECT_EQ(e.screen.cells[0][0].character, ' ');
    EXPECT_TRUE(e.effects.cursor_unsure);
}

TEST(AnsiInterpreter, SequenceSplitOverCallsAndPrivateModes)
{
    Emulated e;
    e.run("\x1b[");
    e.run("3");
    e.run(";4Hk\x1b[?25l\x1b[=7lm");
    EXPECT_EQ(e.screen.cells[2][3].character, 'k');
    EXPECT_EQ(e.screen.cells[2][4].character, 'm');
    e.run("\r\nn");
    EXPECT_EQ(e.screen.cells[3][0].character, 'n');
}

TEST(AnsiInterpreter, SgrTable)
{
    EXPECT_EQ(apply_sgr(0x07, "7"), 0x70);
    EXPECT_EQ(apply_sgr(0x1F, "22"), 0x17);
    EXPECT_EQ(apply_sgr(0x87, "25"), 0x07);
    EXPECT_EQ(apply_sgr(0x07, "91"), 0x0C);
    EXPECT_EQ(apply_sgr(0x4E, "39;49"), 0x0F);
    EXPECT_EQ(apply_sgr(0x4E, ""), 0x07);
}

// Rows 1..25 marked with a letter each ('a' + row - 1); after the text, the first character of
// every row from first to last ('.' for a blank).
std::string marked_rows_after(std::string_view text, int first, int last)
{
    Emulated e;
    for (int row = 1; row <= e.screen.rows; ++row) {
        cells_set_cursor(e.screen, row, 1);
        cells_put_glyph(e.screen, static_cast<uint8_t>('a' + row - 1), 7);
    }
    e.run(text);
    std::string rows;
    for (int row = first; row <= last; ++row) {
        const uint8_t c = e.screen.at(row, 1).character;
        rows += c == ' ' ? '.' : static_cast<char>(c);
    }
    return rows;
}

TEST(AnsiInterpreter, LineOperationsAndTheScrollingRegion)
{
    const struct {
        const char* text;
        const char* rows_1_to_8;
    } cases[] = {
        {"\x1b[3H\x1b[L", "ab.cdefg"},           // IL pushes the rows below down
        {"\x1b[3H\x1b[2M", "abefghij"},          // DL pulls them up
        {"\x1b[2;6r\x1b[S", "acdef.gh"},         // SU scrolls the region only
        {"\x1b[2;6r\x1b[2T", "a..bcdgh"},        // SD
        {"\x1b[2;6r\x1b[4H\x1b[L", "abc.degh"}, // IL stops at the region's bottom
        {"\x1b[2;6r\x1b[8H\x1b[L", "abcdefgh"}, // outside the region IL does nothing
        {"\x1b[2;6r\x1b[6H\n", "acdef.gh"},     // a line feed on the bottom margin scrolls
        {"\x1b[2;6r\x1b[r\x1b[6H\n", "abcdefgh"}, // the whole screen again: it only moves
        {"\x1b[1;1;1;1;1T", "abcdefgh"},         // xterm's mouse tracking, not SD
        {"\x1b[5;5r\x1b[5H\x1b[L", "abcd.efg"}, // a region of one row is refused
    };
    for (const auto& c : cases)
        EXPECT_EQ(marked_rows_after(c.text, 1, 8), c.rows_1_to_8) << c.text;
}

TEST(AnsiInterpreter, VerticalMovesStopAtTheRegionsMargins)
{
    Emulated e;
    e.run("\x1b[3;10r\x1b[5H\x1b[20B");
    EXPECT_EQ(e.screen.cursor_row, 10);
    e.run("\x1b[20A");
    EXPECT_EQ(e.screen.cursor_row, 3);
    e.run("\x1b[1H\x1b[30B"); // above the region: down to its bottom margin
    EXPECT_EQ(e.screen.cursor_row, 10);
    e.run("\x1b[12H\x1b[30B"); // below it: to the screen's last row
    EXPECT_EQ(e.screen.cursor_row, e.screen.rows);
    EXPECT_TRUE(e.effects.cursor_unsure); // DECSTBM homes the cursor
}

} // namespace
