/*
 * Checks the 80 by 25 screen model and the ANSI interpreter that draws into it. The model tests
 * call the screen functions directly. The interpreter tests go through Emulated, which keeps
 * screen, parser state, attribute and effects from one run to the next, so each run goes on where
 * the last one stopped. Cursor positions and row numbers count from 1, while cells is indexed from
 * 0.
 */
#include "kit/ansi_interpreter.h"
#include "kit/screen_model.h"

#include <gtest/gtest.h>

namespace {

std::string trimmed(const KitScreen& screen, int row)
{
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is the
    // empty string.
    std::string text = screen.row_text(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(ScreenModel, GlyphsWrapAtColumn80AndScrollAtTheBottom)
{
    KitScreen screen;
    screen_set_cursor(screen, 1, 79);
    EXPECT_FALSE(screen_put_glyph(screen, 'a', 7));
    // The glyph that fills column 80 wraps at once: the call returns true and the cursor already
    // stands on row 2.
    EXPECT_TRUE(screen_put_glyph(screen, 'b', 7));
    EXPECT_EQ(screen.cursor_row, 2);
    EXPECT_EQ(screen.cursor_column, 1);
    screen_set_cursor(screen, 25, 80);
    screen_put_glyph(screen, 'z', 0x1F);
    EXPECT_EQ(screen.cursor_row, 25);
    EXPECT_EQ(screen.cursor_column, 1);
    EXPECT_EQ(trimmed(screen, 24), std::string(79, ' ') + "z"); // the screen moved up one row
    // The row that scrolls in at the bottom takes the attribute of the glyph that caused the
    // scroll.
    EXPECT_EQ(screen.cells[24][0].attribute, 0x1F);
}

TEST(ScreenModel, CursorIsClampedAndControlsMove)
{
    KitScreen screen;
    screen_set_cursor(screen, 0, 200);
    EXPECT_EQ(screen.cursor_row, 1);
    EXPECT_EQ(screen.cursor_column, 80);
    screen_set_cursor(screen, 3, 3);
    screen_tab(screen);
    EXPECT_EQ(screen.cursor_column, 9);
    screen_backspace(screen);
    EXPECT_EQ(screen.cursor_column, 8);
    screen_carriage_return(screen);
    screen_backspace(screen);
    EXPECT_EQ(screen.cursor_column, 1);
}

TEST(ScreenModel, ClearsUseTheAttribute)
{
    KitScreen screen;
    screen_set_cursor(screen, 2, 1);
    for (char c : std::string("hello world"))
        screen_put_glyph(screen, static_cast<uint8_t>(c), 7);
    screen_set_cursor(screen, 2, 6);
    screen_clear_to_eol(screen, 0x10);
    EXPECT_EQ(trimmed(screen, 2), "hello");
    EXPECT_EQ(screen.cells[1][79].attribute, 0x10);
    screen_clear(screen, 0x20);
    EXPECT_EQ(trimmed(screen, 2), "");
    EXPECT_EQ(screen.cells[24][79].attribute, 0x20);
    EXPECT_EQ(screen.cursor_row, 1);
}

struct Emulated {
    KitScreen screen;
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
    // The glyphs a and b leave the cursor at column 12 of row 5; c lands on row 3, column 9; down
    // 10 from there gives row 13.
    e.run("\x1b[5;10Hab\x1b[2A\x1b[3Dc\x1b[10B\x1b[100Cd");
    EXPECT_EQ(e.screen.cells[4][9].character, 'a');
    EXPECT_EQ(e.screen.cells[2][8].character, 'c');   // up 2, left 3 from row 5 column 12
    EXPECT_EQ(e.screen.cells[12][79].character, 'd'); // right is clamped at column 80
    e.run("\x1b[H");
    EXPECT_EQ(e.screen.cursor_row, 1);
    EXPECT_EQ(e.screen.cursor_column, 1);
    // Left 80 stops at column 1 and x moves the cursor to column 2, which is the place saved and
    // restored.
    e.run("\x1b[80Dx\x1b[s\x1b[20;20H\x1b[u");
    EXPECT_EQ(e.screen.cursor_column, 2);
    EXPECT_EQ(e.screen.cursor_row, 1);
}

TEST(AnsiInterpreter, ColoursAndErase)
{
    Emulated e;
    // ANSI numbers blue 4 but the attribute byte numbers it 1: bright 0x08 + blue 0x01 +
    // background 0x10 = 0x19.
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
    // The parameter 3 from the earlier calls must survive to give row 3, column 4; the private
    // modes leave no glyph, so m follows k directly.
    e.run(";4Hk\x1b[?25l\x1b[=7lm");
    EXPECT_EQ(e.screen.cells[2][3].character, 'k');
    EXPECT_EQ(e.screen.cells[2][4].character, 'm');
    e.run("\r\nn");
    EXPECT_EQ(e.screen.cells[3][0].character, 'n');
}

TEST(AnsiInterpreter, SgrTable)
{
    // Reverse swaps the two nibbles; 22 clears the bright bit 0x08 and 25 the blink bit 0x80.
    EXPECT_EQ(apply_sgr(0x07, "7"), 0x70);
    EXPECT_EQ(apply_sgr(0x1F, "22"), 0x17);
    EXPECT_EQ(apply_sgr(0x87, "25"), 0x07);
    EXPECT_EQ(apply_sgr(0x07, "91"), 0x0C);
    // The default colours replace only the colour bits: 0x4E keeps its bright bit and becomes
    // 0x0F, while an empty list resets everything to 0x07.
    EXPECT_EQ(apply_sgr(0x4E, "39;49"), 0x0F);
    EXPECT_EQ(apply_sgr(0x4E, ""), 0x07);
}

} // namespace
