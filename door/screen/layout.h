#pragma once
// Where everything stands on the editing screen of `rows` rows (settings.screen_rows), rows and
// columns 1-based:
//   1                  title line with the command menu
//   2                  prompt line: the message header, or a command's prompt, message or input
//   3 .. rows - 2      text area: the window, lines top line .. bottom line of the EditCursor
//   rows - 1           key-help line
//   rows               status line: line limit, line count, INS/OVR, clock
// Every computation of a row from a line, or of the window's size from the rows, is here.

#include "door/text/text_store.h"

#include <cstdint>

// The fewest rows the editing screen works in: title, prompt, two text rows, key-help, status.
constexpr int minimum_screen_rows = 6;
// The smallest window every screen of the door fits: the quote window needs ten rows, the
// editor's scroll rules seven text lines. A caller's window below it, or narrower than 80
// columns, gets a message instead of the screens until it grows.
constexpr int smallest_window_rows = 11;

constexpr int title_row = 1;
constexpr int prompt_row = 2;
constexpr int first_text_row = 3;
constexpr int line_count_column = 52;
constexpr int insert_mode_column = 57;
constexpr int clock_column = 63;

constexpr int last_text_row(int rows) { return rows - 2; }
constexpr int key_help_row(int rows) { return rows - 1; }
constexpr int status_row(int rows) { return rows; }
// The text rows: how many lines the window shows at most.
constexpr int window_lines(int rows) { return rows - 4; }

// The screen row of a line of the text in the window that starts at top_line.
constexpr int text_row(int top_line, int line) { return line - top_line + first_text_row; }
// The last line a window from top_line can show, whether or not the text reaches it.
constexpr int window_last_line(int top_line, int rows) { return top_line + window_lines(rows) - 1; }
// The window's bottom line: the last line it can show, or the text's last line when that is above.
int16_t bottom_line_for(const TextStore& text, int top_line, int rows);
