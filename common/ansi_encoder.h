#pragma once
// The ANSI sequences the kit sends to a caller and scrivcfg to its terminal, kept to what every
// ANSI-BBS terminal knows: SGR 0, 1, 5, 30-37 and 40-47 for a PC attribute (bright foreground as
// bold, bit 7 as blink), cursor placement ESC[r;cH and moves, ESC[2J and ESC[K; and for the
// kit's line operations insert and delete line, the scrolling region and its scrolling (which
// plain ANSI.SYS emulations lack: the door's -NOLINEOPS leaves them unused).

#include <cstdint>
#include <string>

// ANSI colour number (0-7) of a PC colour (0-7): the PC order is blue-green-red from the lowest
// bit, the ANSI order red-green-blue.
int ansi_colour_of_pc(int pc_colour);
int pc_colour_of_ansi(int ansi_colour); // the same swap, the other way

// Appends the shortest SGR sequence that turns attribute from (-1 = not known) into to; nothing
// when they are equal. Switching bright or blink off needs a reset (SGR 0), after which the
// colours are given again.
void append_sgr(std::string& out, int from, uint8_t to);
// ESC[r;cH with the parameters a terminal takes as 1 left out: ESC[rH, ESC[H.
void append_cursor_position(std::string& out, int row, int column);
// CUU, CUD, CUF or CUB by count (the count left out when it is 1); nothing for a count of 0.
enum class CursorStep : char { up = 'A', down = 'B', right = 'C', left = 'D' };
void append_cursor_step(std::string& out, CursorStep step, int count);
// ESC[2J and ESC[H: the cursor is home on every terminal.
void append_clear_screen(std::string& out);
void append_clear_to_eol(std::string& out);
// IL, DL (at the cursor's row, within the scrolling region), SU and SD (the region's rows) by
// count, the count left out when it is 1; nothing for a count of 0.
enum class LineStep : char { insert = 'L', remove = 'M', scroll_up = 'S', scroll_down = 'T' };
void append_line_step(std::string& out, LineStep step, int count);
// DECSTBM: the scrolling region rows top..bottom; without rows the whole screen again. Both home
// the cursor.
void append_scroll_region(std::string& out, int top, int bottom);
void append_scroll_region_reset(std::string& out);
