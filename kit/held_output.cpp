// Output held back and sent when the hold ends, as the model has it then (nothing of the pictures
// in between goes out). First the rows that moved while it was held (a paste pushing the lines
// below it down, a redraw of a window that scrolled) are moved on the caller's terminal by its
// line operations, when that leaves less to send; then the stale cells go out row by row, each
// run from where the caller's cursor reaches it shortest, a blank rest of a row as one
// clear-to-end-of-line, after the bells rung meanwhile.
#include "kit/caller_screen.h"
#include "kit/kit_state.h"
#include "kit/line_moves.h"

#include "common/ansi_encoder.h"

#include <algorithm>

namespace {

constexpr uint8_t delete_character = 127;
// Below this many stale cells a blank rest of the row is written out rather than cleared.
constexpr int clear_rest_threshold = 3;
// What a move of rows costs on the line, about (the shorter way is 14 to 20 bytes).
constexpr int move_cost = 18;

using Row = std::array<Cell, ScreenCells::columns>;

const Row& model_row(const KitState& state, int row)
{
    return state.screen.cells[static_cast<size_t>(row - 1)];
}

// What sending a row costs, about: the cells the caller does not show, and a move to them.
int send_cost(const std::bitset<ScreenCells::columns>& known)
{
    const int unknown = ScreenCells::columns - static_cast<int>(known.count());
    return unknown == 0 ? 0 : unknown + 4;
}

// The cells of the caller's row moved from row `from` of the hold's start (0: a blank row) that
// show the model's row.
std::bitset<ScreenCells::columns> moved_known(const KitState& state, int from, int row,
                                              uint8_t blank)
{
    const Row& wanted = model_row(state, row);
    std::bitset<ScreenCells::columns> known;
    for (int column = 0; column < ScreenCells::columns; ++column) {
        const auto c = static_cast<size_t>(column);
        if (from == 0)
            known[c] = wanted[c] == Cell{' ', blank};
        else
            known[c] = state.held.known[static_cast<size_t>(from - 1)][c] &&
                       state.held.caller.cells[static_cast<size_t>(from - 1)][c] == wanted[c];
    }
    return known;
}

struct Move {
    int first = 0;
    int last = 0;
    int count = 0;
    int cost = 0;
    uint8_t blank = 0;
};

// The cost of sending the rows after rows first..last moved by count.
int cost_with_move(const KitState& state, int rows, const Move& move)
{
    int cost = move_cost;
    for (int row = 1; row <= rows; ++row) {
        if (row < move.first || row > move.last) {
            cost += send_cost(state.remote.known[static_cast<size_t>(row - 1)]);
            continue;
        }
        const int from = row - move.count;
        const bool inside = from >= move.first && from <= move.last;
        cost += send_cost(moved_known(state, inside ? from : 0, row, move.blank));
    }
    return cost;
}

bool whole_row_known_then(const KitState& state, int row)
{
    return state.held.known[static_cast<size_t>(row - 1)].all();
}

// The one move of rows that leaves the least to send, or none (count 0).
Move best_move(const KitState& state, int rows)
{
    Move best;
    for (int row = 1; row <= rows; ++row)
        best.cost += send_cost(state.remote.known[static_cast<size_t>(row - 1)]);
    for (int count = 1 - rows; count < rows; ++count) {
        if (count == 0)
            continue;
        int lowest = rows + 1;
        int highest = 0;
        for (int row = std::max(1, 1 + count); row <= std::min(rows, rows + count); ++row) {
            const int from = row - count;
            if (state.remote.known[static_cast<size_t>(row - 1)].all() ||
                !whole_row_known_then(state, from) ||
                state.held.caller.cells[static_cast<size_t>(from - 1)] != model_row(state, row))
                continue;
            lowest = std::min(lowest, row);
            highest = std::max(highest, row);
        }
        if (highest == 0)
            continue;
        Move move{count > 0 ? lowest - count : lowest, count > 0 ? highest : highest - count, count};
        const int vacated = count > 0 ? move.first : move.last;
        move.blank = model_row(state, vacated)[ScreenCells::columns - 1].attribute;
        move.cost = cost_with_move(state, rows, move);
        if (move.cost < best.cost)
            best = move;
    }
    return best;
}

// The rows moved on the caller's screen: what it shows of the model and what is stale follow.
void move_rows(Kit& kit, const Move& move)
{
    KitState& state = kit.state();
    send_row_move(kit, move.first, move.last, move.count, move.blank);
    for (int row = move.first; row <= move.last; ++row) {
        const int from = row - move.count;
        const bool inside = from >= move.first && from <= move.last;
        const auto known = moved_known(state, inside ? from : 0, row, move.blank);
        state.remote.known[static_cast<size_t>(row - 1)] = known;
        state.remote.stale[static_cast<size_t>(row - 1)] = ~known;
    }
}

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
           (row == kit.state().screen.rows || row == caller_rows(kit));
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
            return;
        }
        send_cell(kit, row, column);
    }
}

void begin_hold(Kit& kit)
{
    HeldOutput& held = kit.state().held;
    if (held.active)
        return;
    held.active = true;
    held.caller = kit.state().screen;
    held.known = kit.state().remote.known;
}

// The end of a hold: the bells rung meanwhile, and the rows that moved moved on the caller's
// screen. What is stale then is the cells that still differ, to be sent from the model as it is
// at the next write.
void end_hold(Kit& kit)
{
    KitState& state = kit.state();
    RemoteTerminal& remote = state.remote;
    HeldOutput& held = state.held;
    if (!held.active)
        return;
    remote.behind = true; // the model's cursor may have moved meanwhile
    held.active = false;
    held.input_waiting = false;
    state.output.append(static_cast<size_t>(remote.bells_held), '\a');
    remote.bells_held = 0;
    const int rows = caller_rows(kit);
    if (kit.door_control.line_operations && rows >= 2 && remote.any_stale()) {
        const Move move = best_move(state, rows);
        if (move.count != 0)
            move_rows(kit, move);
    }
}

} // namespace

void kit_send_stale_cells(Kit& kit)
{
    KitState& state = kit.state();
    end_hold(kit);
    if (state.remote.any_stale()) {
        // From the row the caller's cursor is on (where rows moved left it), then round.
        const int rows = caller_rows(kit);
        const int first = state.remote.row_known() && state.remote.row <= rows ? state.remote.row : 1;
        for (int step = 0; step < rows; ++step) {
            const int row = (first - 1 + step) % rows + 1;
            if (state.remote.stale[static_cast<size_t>(row - 1)].any())
                send_row(kit, row);
        }
        state.remote.behind = true; // the caller's cursor goes back to the model's
    }
    if (state.held.depth > 0)
        begin_hold(kit);
}

void kit_hold_for_input(Kit& kit, bool waiting)
{
    HeldOutput& held = kit.state().held;
    if (waiting) {
        held.input_waiting = true;
        begin_hold(kit);
    } else if (held.input_waiting && held.depth == 0) {
        // The last of the waiting keys: what it draws goes out as it is drawn, and the cells
        // drawn before it that it leaves alone go with it.
        end_hold(kit);
    }
}

void kit_hold_output(Kit& kit)
{
    // Held cells are sent from what the kit knows of the caller's screen: a caller of unknown
    // page length gets everything as it is drawn.
    if (kit_ended(kit) || caller_rows(kit) == 0)
        return;
    ++kit.state().held.depth;
    begin_hold(kit);
}

void kit_release_output(Kit& kit)
{
    HeldOutput& held = kit.state().held;
    if (held.depth == 0)
        return;
    if (--held.depth == 0 && !held.input_waiting)
        kit_send_stale_cells(kit);
}
