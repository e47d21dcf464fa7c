#pragma once
// Operations on the 80 x 25 model of what a screen shows (KitScreen). The model follows the
// ANSI-BBS terminals BBS callers use: a character written to column 80 moves the cursor to column
// 1 of the next row at once, and a new row at the bottom scrolls the screen up.

#include "kit/kit.h"

#include <cstdint>

void screen_clear(KitScreen& screen, uint8_t attribute); // cursor to 1,1
void screen_clear_to_eol(KitScreen& screen, uint8_t attribute);
void screen_clear_line_start(KitScreen& screen, uint8_t attribute); // column 1 to the cursor
void screen_clear_below(KitScreen& screen, uint8_t attribute);      // cursor to the end
void screen_clear_above(KitScreen& screen, uint8_t attribute);      // start to the cursor
void screen_set_cursor(KitScreen& screen, int row, int column);     // clamped to the screen
// Writes a character at the cursor and advances. Returns true when it wrapped to the next row.
bool screen_put_glyph(KitScreen& screen, uint8_t character, uint8_t attribute);
void screen_carriage_return(KitScreen& screen);
void screen_line_feed(KitScreen& screen, uint8_t attribute); // scrolls at the bottom row
void screen_backspace(KitScreen& screen);                    // moves left, erases nothing
void screen_tab(KitScreen& screen);                          // to the next stop of every 8
void screen_scroll_up(KitScreen& screen, uint8_t attribute);
