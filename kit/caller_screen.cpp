/*
 * Keeps a record, cell by cell, of what the caller's screen shows, and uses it to leave out
 * needless output and to choose the shortest cursor moves. A known bit says the caller shows a
 * cell as the model does; a stale bit says the model's cell still has to be sent. The recording
 * functions update these bits as output is sent or held, and the queries compare known cells with
 * the model. Cursor moves are built as candidate strings, the shortest goes to the state's output,
 * and the remembered position follows. When in doubt a cell must be made unknown, since one
 * wrongly known would be skipped.
 */
#include "kit/caller_screen.h"

#include "common/ansi_encoder.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr uint8_t delete_character = 127;

// Bytes from 128 up count as printable too; only those below 32 and 127 do not.
bool printable(uint8_t byte)
{
    return byte >= 32 && byte != delete_character;
}

// Control characters that some terminals obey instead of showing them: line feed (VT), clear
// screen (FF) and the character set shifts (SO, SI).
bool obeyed_somewhere(uint8_t byte)
{
    return byte == 11 || byte == 12 || byte == 14 || byte == 15;
}

// Rows and columns count from 1, the bits from 0. There is no range check, so the position must
// lie on the model's screen.
bool known_cell(const KitState& state, int row, int column)
{
    return state.remote.known[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
}

bool on_caller_screen(const Kit& kit, int row)
{
    return row >= 1 && row <= caller_rows(kit);
}

// The model's cells from..to - 1 of a row, sent again as they stand: a forward move that costs a
// byte a cell. Only cells the caller shows alike already (what only the model holds must not
// reach the caller this way), plain characters in the attribute the caller is in.
bool rewrite_cells(const Kit& kit, int row, int from, int to, std::string& out)
{
    // On failure out may already hold some cells, so the caller must throw it away. An unknown
    // attribute (-1) rules this out from the start.
    const KitState& state = kit.state();
    if (!on_caller_screen(kit, row) || state.remote.attribute < 0)
        return false;
    for (int column = from; column < to; ++column) {
        const Cell& shown = state.screen.at(row, column);
        if (!known_cell(state, row, column) || !printable(shown.character) ||
            shown.attribute != state.remote.attribute)
            return false;
        out.push_back(static_cast<char>(shown.character));
    }
    return true;
}

// The cheaper of CUF and writing the cells again, from column from to column to of a row.
std::string forward(const Kit& kit, int row, int from, int to)
{
    std::string step;
    append_cursor_step(step, CursorStep::right, to - from);
    std::string cells;
    // CUF takes 3 bytes for one column and 4 for two to nine, so writing the cells again wins for
    // up to three columns; at four the sizes are equal and CUF is kept.
    if (rewrite_cells(kit, row, from, to, cells) && cells.size() < step.size())
        return cells;
    return step;
}

// Along the row the caller's cursor is on, after any vertical move (which keeps the column).
std::string along_row(const Kit& kit, int row, int from, int to)
{
    std::string out;
    if (to < from && from - to <= 3)
        out.assign(static_cast<size_t>(from - to), '\b'); // shorter than CSI n D
    else if (to < from)
        append_cursor_step(out, CursorStep::left, from - to);
    else if (to > from)
        out = forward(kit, row, from, to);
    return out;
}

std::string vertical(int from, int to)
{
    std::string out;
    if (to < from)
        append_cursor_step(out, CursorStep::up, from - to);
    else if (to > from)
        append_cursor_step(out, CursorStep::down, to - from);
    return out;
}

// Only a strictly shorter candidate replaces the best, so the earlier one wins a tie.
void keep_shorter(std::string& best, std::string candidate)
{
    if (candidate.size() < best.size())
        best = std::move(candidate);
}

// The ways from the known cursor (its row at least) to row, column, the placement first so that
// it wins ties.
std::string shortest_move(const Kit& kit, int row, int column)
{
    const RemoteTerminal& remote = kit.state().remote;
    std::string best;
    append_cursor_position(best, row, column);
    // Beyond the caller's last row its cursor stands elsewhere than the model's: placed.
    if (!on_caller_screen(kit, remote.row))
        return best;
    // A vertical move keeps the column, which lets it be joined with any move along the row. With
    // the column unknown, only the candidates that begin with CR can be used, as CR makes it 1.
    // From row 10, column 40 to row 11, column 1 the winner is a bare CR LF.
    const std::string up_down = vertical(remote.row, row);
    if (remote.column > 0)
        keep_shorter(best, up_down + along_row(kit, row, remote.column, column));
    keep_shorter(best, "\r" + up_down + along_row(kit, row, 1, column));
    // A line feed never scrolls here: the row below is on both screens.
    if (row == remote.row + 1 && on_caller_screen(kit, row))
        keep_shorter(best, "\r\n" + along_row(kit, row, 1, column));
    return best;
}

} // namespace

// A page length below 2 counts as not given and yields 0, which puts every row off the caller's
// screen; one longer than the model is cut to the model's rows.
int caller_rows(const Kit& kit)
{
    const int rows = kit.door_control.screen_rows;
    return rows < 2 ? 0 : std::min(rows, kit.state().screen.rows);
}

bool caller_shows_blanks(const Kit& kit, uint8_t attribute)
{
    const KitState& state = kit.state();
    const int row = state.screen.cursor_row;
    if (!on_caller_screen(kit, row))
        return false;
    for (int column = state.screen.cursor_column; column <= ScreenCells::columns; ++column) {
        const Cell& shown = state.screen.at(row, column);
        if (!known_cell(state, row, column) || shown.character != ' ' ||
            shown.attribute != attribute)
            return false;
    }
    return true;
}

bool caller_may_skip_shown(const Kit& kit, std::string_view text)
{
    const KitState& state = kit.state();
    // From column 71, nine characters end with the cursor on column 80 and pass; ten would reach
    // 81 and fail.
    if (text.empty() || !on_caller_screen(kit, state.screen.cursor_row) ||
        state.screen.cursor_column + static_cast<int>(text.size()) > ScreenCells::columns)
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return printable(static_cast<uint8_t>(c)); });
}

bool caller_shows_character(const Kit& kit, uint8_t character, uint8_t attribute)
{
    const KitState& state = kit.state();
    const int row = state.screen.cursor_row;
    const int column = state.screen.cursor_column;
    const Cell& shown = state.screen.at(row, column);
    return known_cell(state, row, column) && shown.character == character &&
           shown.attribute == attribute;
}

// Cells just sent are known and no longer stale. The column range includes both ends and is
// clipped to 1-80.
void caller_cells_written(Kit& kit, int row, int from_column, int to_column)
{
    RemoteTerminal& remote = kit.state().remote;
    if (!on_caller_screen(kit, row)) { // the caller's cursor stood on its last row instead
        remote.forget_cells();
        return;
    }
    for (int column = std::max(from_column, 1); column <= std::min(to_column, ScreenCells::columns);
         ++column) {
        remote.known[static_cast<size_t>(row - 1)].set(static_cast<size_t>(column - 1));
        remote.stale[static_cast<size_t>(row - 1)].reset(static_cast<size_t>(column - 1));
    }
}

void caller_glyph_written(Kit& kit, int row, int column, uint8_t byte)
{
    RemoteTerminal& remote = kit.state().remote;
    if (printable(byte))
        caller_cells_written(kit, row, column, column);
    else if (obeyed_somewhere(byte) || !on_caller_screen(kit, row))
        remote.forget_cells();
    else {
        // How the terminal showed this control character is uncertain, so the cell is unknown; it
        // has been sent, though, so it is not stale.
        remote.known[static_cast<size_t>(row - 1)].reset(static_cast<size_t>(column - 1));
        remote.stale[static_cast<size_t>(row - 1)].reset(static_cast<size_t>(column - 1));
    }
}

void caller_screen_cleared(Kit& kit)
{
    RemoteTerminal& remote = kit.state().remote;
    // Everything is forgotten first, so that model rows below the caller's page stay unknown: with
    // 24 lines, row 25 is not marked.
    remote.forget_cells();
    remote.stale = {};
    for (int row = 1; row <= caller_rows(kit); ++row)
        remote.known[static_cast<size_t>(row - 1)].set();
}

// row_before is the cursor's row before the line feed. Above the caller's last row neither screen
// scrolls and the record still holds.
void caller_line_feed(Kit& kit, int row_before)
{
    if (row_before < caller_rows(kit))
        return;
    // Stale cells no longer stand where the model's cells do: all of them are.
    if (kit.state().remote.any_stale())
        caller_model_scrolled(kit);
    kit.state().remote.forget_cells();
}

// Accepts only a run of complete sequences, each ESC[, digits or semicolons, and one of the listed
// finals. Plain text, a private mode or a sequence cut off at the end gives false; empty text
// gives true.
bool emulated_keeps_cells(const Kit& kit, std::string_view ansi)
{
    if (kit.state().interpreter.stage != AnsiInterpreter::Stage::text)
        return false;
    size_t at = 0;
    while (at < ansi.size()) {
        if (ansi.compare(at, 2, "\x1b[") != 0)
            return false;
        at += 2;
        while (at < ansi.size() && ((ansi[at] >= '0' && ansi[at] <= '9') || ansi[at] == ';'))
            ++at;
        if (at == ansi.size() || std::string_view("ABCDHfm").find(ansi[at]) == std::string::npos)
            return false;
        ++at;
    }
    return true;
}

// Call it after drawing, as it compares the model's present cell with before. A cell changed and
// then changed back stays stale, because its known bit went with the first change.
void caller_cell_held(Kit& kit, int row, int column, const Cell& before)
{
    if (!on_caller_screen(kit, row))
        return;
    RemoteTerminal& remote = kit.state().remote;
    const auto r = static_cast<size_t>(row - 1);
    const auto c = static_cast<size_t>(column - 1);
    if (remote.known[r][c] && kit.state().screen.at(row, column) == before)
        return;
    remote.known[r].reset(c);
    remote.stale[r].set(c);
}

void caller_model_scrolled(Kit& kit)
{
    RemoteTerminal& remote = kit.state().remote;
    remote.forget_cells();
    for (int row = 1; row <= caller_rows(kit); ++row)
        remote.stale[static_cast<size_t>(row - 1)].set();
}

namespace {

template <typename Rows>
void move_bit_rows(Rows& rows, int first, int last, int count, bool vacated)
{
    const auto begin = rows.begin() + (first - 1);
    const auto end = rows.begin() + last;
    // The shift is limited to the height of the range, which keeps the iterators inside it. For
    // rows 5 to 10 a count of 99 becomes 6: nothing is moved and all six rows are vacated.
    const int shift = std::clamp(count, first - last - 1, last - first + 1);
    // The ranges overlap, so a move down copies from the end and a move up from the start;
    // otherwise rows would be overwritten before they were read.
    if (shift > 0)
        std::move_backward(begin, end - shift, end);
    else
        std::move(begin - shift, end, begin);
    // For rows 5 to 10, a count of 2 vacates rows 5 and 6, and a count of -2 vacates rows 9 and
    // 10.
    const int blank_first = shift > 0 ? first : last + shift + 1;
    for (int row = blank_first; row < blank_first + std::abs(shift); ++row) {
        auto& bits = rows[static_cast<size_t>(row - 1)];
        if (vacated)
            bits.set();
        else
            bits.reset();
    }
}

} // namespace

void caller_rows_moved(Kit& kit, int first, int last, int count)
{
    RemoteTerminal& remote = kit.state().remote;
    first = std::max(first, 1);
    last = std::min(last, caller_rows(kit));
    if (first > last || count == 0)
        return;
    // Vacated rows are blank on both screens, hence known and not stale.
    move_bit_rows(remote.known, first, last, count, true);
    move_bit_rows(remote.stale, first, last, count, false);
}

void append_cursor_move_to(Kit& kit, int row, int column)
{
    KitState& state = kit.state();
    RemoteTerminal& remote = state.remote;
    if (remote.row == row && remote.column == column)
        return;
    // The move is worked out from the old position, so remote.row and remote.column may change
    // only afterwards.
    if (remote.row_known())
        state.output += shortest_move(kit, row, column);
    else
        append_cursor_position(state.output, row, column);
    remote.row = row;
    remote.column = column;
}

void append_cursor_move(Kit& kit)
{
    KitState& state = kit.state();
    // The caller's cursor catches up with the model's here, so it is no longer behind.
    state.remote.behind = false;
    append_cursor_move_to(kit, state.screen.cursor_row, state.screen.cursor_column);
}

void append_row_move(Kit& kit, int row)
{
    KitState& state = kit.state();
    RemoteTerminal& remote = state.remote;
    if (remote.row == row)
        return;
    std::string placed;
    append_cursor_position(placed, row, 1);
    const std::string up_down = vertical(remote.row, row);
    // vertical means nothing from an unknown row, or from one beyond the caller's page; the
    // placement is used then. The vertical move leaves remote.column alone, known or not, as the
    // column does not change.
    if (remote.row_known() && on_caller_screen(kit, remote.row) && up_down.size() < placed.size()) {
        state.output += up_down;
        remote.row = row;
        return;
    }
    state.output += placed;
    remote.row = row;
    remote.column = 1;
}
