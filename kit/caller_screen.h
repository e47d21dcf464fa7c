#pragma once
// What the caller's screen is known to show of the kit's screen model, cell by cell, so that the
// output operations send nothing it shows already, and the shortest bytes that move the caller's
// cursor. The knowledge lives in KitState::remote; it starts empty and is kept only where the
// bytes sent have the same effect on an ANSI-BBS terminal as on the model.

#include "kit/kit_state.h"

#include <string_view>

// Rows of the model that are rows of the caller's screen too: its page length, at most the
// model's rows. A page length not given leaves none.
int caller_rows(const Kit& kit);

// The caller shows the model's cells from the cursor to column 80 as blanks in attribute.
bool caller_shows_blanks(const Kit& kit, uint8_t attribute);
// Text of plain characters from the model's cursor on that ends before column 80 (so that writing
// it would not move the cursor to another row), on a row of the caller's screen: of such text the
// caller need only get the characters it does not show already. False for other text: all of it
// goes out.
bool caller_may_skip_shown(const Kit& kit, std::string_view text);
// The caller shows the character in attribute at the model's cursor.
bool caller_shows_character(const Kit& kit, uint8_t character, uint8_t attribute);

// What was sent. Cells written or cleared on a row of the caller's screen are known; a control
// character shown as a glyph leaves its cell unknown (and the whole screen for those some
// terminals obey: VT, FF, SO, SI); output beyond the caller's rows, a line feed that may scroll
// either screen, and ANSI text that does more than move the cursor or set colours leave nothing
// known.
void caller_cells_written(Kit& kit, int row, int from_column, int to_column);
void caller_glyph_written(Kit& kit, int row, int column, uint8_t byte);
void caller_screen_cleared(Kit& kit);
void caller_line_feed(Kit& kit, int row_before);
// Before kit_put_emulated obeys ansi: whether its effect on the cells is known (it only moves
// the cursor or sets colours, and no sequence was left open before it).
bool emulated_keeps_cells(const Kit& kit, std::string_view ansi);

// While output is held: a cell of the model was drawn (it held before); unless the caller shows
// it alike already, it is stale until the held cells are sent.
void caller_cell_held(Kit& kit, int row, int column, const Cell& before);
// While output is held the model scrolled up a row: the caller's rows no longer line up with it,
// and every cell of its screen is stale.
void caller_model_scrolled(Kit& kit);
// Rows first..last moved by count on both screens (insert or delete line, a scrolled region):
// what is known moves with them, and the rows they left are blank on both.
void caller_rows_moved(Kit& kit, int first, int last, int count);

// Appends the shortest bytes that bring the caller's cursor from where it is known to be to the
// model's cursor: a placement, or CR, CR LF and CUU, CUD, CUF, CUB moves, or the cells in between
// written again. Then the caller's cursor is known to be there.
void append_cursor_move(Kit& kit);
// The same to any cell of the screen.
void append_cursor_move_to(Kit& kit, int row, int column);
// The shortest bytes that bring the caller's cursor to a row, in whatever column (for insert and
// delete line, which act on the whole row): a vertical move when the row is known, else a
// placement at column 1. The column is known after a placement only.
void append_row_move(Kit& kit, int row);
