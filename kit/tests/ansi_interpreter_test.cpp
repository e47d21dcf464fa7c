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

} // namespace
