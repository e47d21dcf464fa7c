#pragma once
// The ANSI sequences the kit sends to a caller, kept to what every ANSI-BBS terminal knows: SGR
// 0, 1, 5, 30-37 and 40-47, cursor placement ESC[r;cH, ESC[2J and ESC[K.

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

// What the caller's terminal is known to be in. The kit sends an attribute or a cursor position
// only when it differs from this, and text or a clear-to-end-of-line only where the caller's
// screen does not show it already.
struct RemoteTerminal {
    static constexpr int rows = 25; // those of the kit's screen model
    static constexpr int columns = 80;
    int attribute = -1; // the PC attribute in force, -1 = not known
    int row = 0;        // the cursor, 0 = not known
    int column = 0;
    // The cells of the screen model that the caller's screen is known to show alike: a bit per
    // column (bit 0 = column 1) for every row. Nothing is known before the first clear screen,
    // nor after output whose effect on the caller the model cannot follow.
    std::array<std::bitset<columns>, rows> known{};
    // The model's cursor went on over cells the caller shows already: the caller's cursor is
    // behind it until the next output, at the latest at the end of the operation.
    bool behind = false;
    bool cursor_known() const { return row > 0 && column > 0; }
    void forget_cursor() { row = column = 0; }
    void forget_cells() { known = {}; }
};

// ANSI colour number (0-7) of a PC colour (0-7): the PC order is blue-green-red from the lowest
// bit, the ANSI order red-green-blue.
int ansi_colour_of_pc(int pc_colour);
int pc_colour_of_ansi(int ansi_colour); // the same swap, the other way

// Appends the shortest SGR sequence that turns attribute from (-1 = not known) into to; nothing
// when they are equal. Switching bright or blink off needs a reset (SGR 0), after which the
// colours are given again.
void append_sgr(std::string& out, int from, uint8_t to);
void append_cursor_position(std::string& out, int row, int column);
// CUU, CUD, CUF or CUB by count (the count left out when it is 1); nothing for a count of 0.
enum class CursorStep : char { up = 'A', down = 'B', right = 'C', left = 'D' };
void append_cursor_step(std::string& out, CursorStep step, int count);
void append_clear_screen(
    std::string& out); // ESC[2J and ESC[H: the cursor is home on every terminal
void append_clear_to_eol(std::string& out);
