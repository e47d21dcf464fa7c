/*
 * Pins down the exact escape sequences that the encoder appends for colours, cursor moves, clears
 * and line operations. Each test builds a string through the append functions and compares all of
 * it, so a needless byte fails as surely as a missing one.
 */
#include "common/ansi_encoder.h"

#include <gtest/gtest.h>

namespace {

// The attributes are PC bytes; from is an int so that -1 can stand for a terminal whose colours
// are not known.
struct SgrCase {
    int from;
    int to;
    const char* sequence;
};

// ANSI 0 resets everything, so turning bright or blink off must send the colours again even when
// they stay the same. From 0x1E to 0x4E only the background changes, PC red 4 being ANSI 1, hence
// 41.
TEST(AnsiEncoder, SendsOnlyTheAttributesThatDiffer)
{
    const SgrCase cases[] = {
        {7, 7, ""},
        {-1, 0x07, "\x1b[0;37;40m"},     // nothing known: everything
        {0x07, 0x01, "\x1b[34m"},        // PC blue is ANSI 34
        {0x07, 0x04, "\x1b[31m"},        // PC red is ANSI 31
        {0x07, 0x06, "\x1b[33m"},        // brown/yellow
        {0x07, 0x03, "\x1b[36m"},        // cyan
        {0x07, 0x17, "\x1b[44m"},        // only the background
        {0x07, 0x0F, "\x1b[1m"},         // bright on
        {0x07, 0x87, "\x1b[5m"},         // blink on
        {0x1E, 0x1F, "\x1b[37m"},        // foreground only, bright stays
        {0x0F, 0x07, "\x1b[0;37;40m"},   // bright off needs a reset
        {0x8F, 0x0F, "\x1b[0;1;37;40m"}, // blink off, bright stays
        {0x1E, 0x4E, "\x1b[41m"},
        {0x07, 0xCE, "\x1b[1;5;33;41m"}, // bright yellow on red, blinking
    };
    for (const auto& c : cases) {
        std::string out;
        append_sgr(out, c.from, static_cast<uint8_t>(c.to));
        EXPECT_EQ(out, c.sequence) << c.from << " -> " << c.to;
    }
}

TEST(AnsiEncoder, ColourOrderSwapsRedAndBlue)
{
    for (int pc = 0; pc < 8; ++pc)
        EXPECT_EQ(pc_colour_of_ansi(ansi_colour_of_pc(pc)), pc);
    // The round trip above would also pass if no colour were swapped; these fixed values rule that
    // out.
    EXPECT_EQ(ansi_colour_of_pc(1), 4);
    EXPECT_EQ(ansi_colour_of_pc(4), 1);
    EXPECT_EQ(ansi_colour_of_pc(2), 2);
}

TEST(AnsiEncoder, CursorAndClears)
{
    std::string out;
    append_cursor_position(out, 12, 40);
    append_clear_screen(out);
    append_clear_to_eol(out);
    EXPECT_EQ(out, "\x1b[12;40H\x1b[2J\x1b[H\x1b[K");
}

TEST(AnsiEncoder, ParametersOfOneAreLeftOut)
{
    const struct {
        int row, column;
        const char* sequence;
    } placements[] = {{1, 1, "\x1b[H"}, {7, 1, "\x1b[7H"}, {1, 9, "\x1b[1;9H"}, {25, 80, "\x1b[25;80H"}};
    for (const auto& p : placements) {
        std::string out;
        append_cursor_position(out, p.row, p.column);
        EXPECT_EQ(out, p.sequence);
    }
    std::string out;
    append_cursor_step(out, CursorStep::up, 1);
    append_cursor_step(out, CursorStep::right, 12);
    // A step of 0 must add nothing, so the expected text goes straight from the 12C to the line
    // insert.
    append_cursor_step(out, CursorStep::left, 0);
    append_line_step(out, LineStep::insert, 1);
    append_line_step(out, LineStep::remove, 3);
    append_line_step(out, LineStep::scroll_up, 1);
    append_line_step(out, LineStep::scroll_down, 2);
    append_scroll_region(out, 3, 23);
    append_scroll_region_reset(out);
    EXPECT_EQ(out, "\x1b[A\x1b[12C\x1b[L\x1b[3M\x1b[S\x1b[2T\x1b[3;23r\x1b[r");
}

} // namespace
