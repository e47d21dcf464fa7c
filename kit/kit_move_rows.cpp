// Rows that move as a whole move on the caller's terminal by its own line operations rather than
// being sent again. Two ways do it without touching the rows around them, and the shorter goes:
//   - delete line and insert line, one at each end of the rows (the rows below them go up and
//     come back down, so that a terminal taller than the door's screen keeps its rows too);
//   - a scrolling region of just the rows, scrolled, then the whole screen again.
// The blank rows either leaves are in the attribute in force (a VT100-class terminal clears with
// the background colour it is in: SyncTERM, PuTTY, xterm, libvterm). Insert and delete line leave
// the cursor's column to the terminal (some go to column 1), the region moves it home: the kit
// knows the row after the first and nothing after the second, and places the cursor afresh.
#include "kit/caller_screen.h"
#include "kit/kit_state.h"

#include "common/ansi_encoder.h"

#include <cstdlib>
#include <string>

namespace {

void by_line_steps(Kit& kit, int first, int last, int count)
{
    KitState& state = kit.state();
    const int moved = std::abs(count);
    const bool rows_below = last < caller_rows(kit);
    auto step = [&](int row, LineStep line_step) {
        append_row_move(kit, row);
        append_line_step(state.output, line_step, moved);
        state.remote.forget_column();
    };
    if (count > 0) {
        if (rows_below)
            step(last - moved + 1, LineStep::remove);
        step(first, LineStep::insert);
    } else {
        step(first, LineStep::remove);
        if (rows_below)
            step(last - moved + 1, LineStep::insert);
    }
}

void by_region(Kit& kit, int first, int last, int count)
{
    KitState& state = kit.state();
    append_scroll_region(state.output, first, last);
    append_line_step(state.output, count > 0 ? LineStep::scroll_down : LineStep::scroll_up,
                     std::abs(count));
    append_scroll_region_reset(state.output);
    state.remote.forget_cursor();
}

// The bytes of one way, with the move back to the model's cursor that follows it; the kit's
// picture of the caller is as before.
std::string try_way(Kit& kit, void (*way)(Kit&, int, int, int), int first, int last, int count)
{
    KitState& state = kit.state();
    const RemoteTerminal remote = state.remote;
    const size_t start = state.output.size();
    way(kit, first, last, count);
    append_cursor_move(kit);
    std::string bytes = state.output.substr(start);
    state.output.resize(start);
    state.remote = remote;
    return bytes;
}

} // namespace

bool kit_move_rows(Kit& kit, int first, int last, int count)
{
    if (kit_ended(kit))
        return false;
    KitState& state = kit.state();
    if (state.holding || first < 1 || last > caller_rows(kit) || first >= last || count == 0 ||
        std::abs(count) > last - first)
        return false;
    const uint8_t attribute = kit.door_control.current_attribute;
    append_sgr(state.output, state.remote.attribute, attribute);
    state.remote.attribute = attribute;
    const size_t steps = try_way(kit, by_line_steps, first, last, count).size();
    const size_t region = try_way(kit, by_region, first, last, count).size();
    if (steps <= region)
        by_line_steps(kit, first, last, count);
    else
        by_region(kit, first, last, count);
    cells_move_rows(state.screen, first, last, count, attribute);
    caller_rows_moved(kit, first, last, count);
    return true;
}
