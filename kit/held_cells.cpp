// The cells drawn while input was waiting, sent as the model has them when the kit next writes
// (nothing of the pictures in between goes out): row by row, each run of
// stale cells from where the caller's cursor can reach it shortest, a blank rest of a row as one
// clear-to-end-of-line, after the bells rung meanwhile.
#include "kit/caller_screen.h"
#include "kit/kit_state.h"

#include "common/ansi_encoder.h"

namespace {

constexpr uint8_t delete_character = 127;
// Below this many stale cells a blank rest of the row is written out rather than cleared.
constexpr int clear_rest_threshold = 3;

bool stale_cell(const KitState& state, int row, int column)
{
    return state.remote.stale[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
}

void set_attribute(KitState& state, uint8_t attribute)
{
    append_sgr(state.output, state.remote.attribute, attribute);
    state.remote.attribute = attribute;
}

// The rest of the row from column on is blank in one attribute in the model, and enough of it is
// stale to be worth a clear.
bool blank_rest(const KitState& state, int row, int column, uint8_t& attribute)
{
    attribute = state.screen.at(row, column).attribute;
    int stale = 0;
    for (int c = column; c <= ScreenCells::columns; ++c) {
        const Cell& cell = state.screen.at(row, c);
        if (cell.character != ' ' || cell.attribute != attribute)
            return false;
        stale += stale_cell(state, row, c) ? 1 : 0;
    }
    return stale >= clear_rest_threshold;
}

// The last column of the caller's last row (and of the model's) scrolls the screen when written.
bool scrolling_corner(const Kit& kit, int row, int column)
{
    return column == ScreenCells::columns &&
           (row == ScreenCells::rows || row == caller_rows(kit));
}

void send_cell(Kit& kit, int row, int column)
{
    KitState& state = kit.state();
    RemoteTerminal& remote = state.remote;
    const auto r = static_cast<size_t>(row - 1);
    const auto c = static_cast<size_t>(column - 1);
    remote.stale[r].reset(c);
    if (scrolling_corner(kit, row, column))
        return; // never written, as the output operations never write it
    const Cell& cell = state.screen.at(row, column);
    append_cursor_move_to(kit, row, column);
    set_attribute(state, cell.attribute);
    state.output.push_back(static_cast<char>(cell.character));
    const bool printable = cell.character >= 32 && cell.character != delete_character;
    if (printable)
        remote.known[r].set(c);
    // Terminals disagree on the pending wrap of column 80 and on control characters as glyphs.
    if (!printable || column == ScreenCells::columns)
        remote.forget_cursor();
    else
        remote.column = column + 1;
}

void send_row(Kit& kit, int row)
{
    KitState& state = kit.state();
    for (int column = 1; column <= ScreenCells::columns; ++column) {
        if (!stale_cell(state, row, column))
            continue;
        uint8_t attribute = 0;
        if (blank_rest(state, row, column, attribute)) {
            append_cursor_move_to(kit, row, column);
            set_attribute(state, attribute);
            append_clear_to_eol(state.output);
            caller_cells_written(kit, row, column, ScreenCells::columns);
            state.remote.stale[static_cast<size_t>(row - 1)].reset();
            return;
        }
        send_cell(kit, row, column);
    }
}

} // namespace

void kit_send_stale_cells(Kit& kit)
{
    KitState& state = kit.state();
    if (state.holding) // the model's cursor may have moved meanwhile
        state.remote.behind = true;
    state.holding = false;
    if (state.remote.bells_held == 0 && !state.remote.any_stale())
        return;
    state.output.append(static_cast<size_t>(state.remote.bells_held), '\a');
    state.remote.bells_held = 0;
    for (int row = 1; row <= caller_rows(kit); ++row)
        if (state.remote.stale[static_cast<size_t>(row - 1)].any())
            send_row(kit, row);
    state.remote.behind = true; // the cursor goes back to the model's with the write
}
