#include "kit/line_moves.h"

#include "kit/caller_screen.h"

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
        // Terminals differ in whether the cursor goes to column 1 or stays: from column 1 both
        // leave it there.
        if (state.remote.column != 1)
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
size_t bytes_of(Kit& kit, void (*way)(Kit&, int, int, int), int first, int last, int count)
{
    KitState& state = kit.state();
    const RemoteTerminal remote = state.remote;
    const size_t start = state.output.size();
    way(kit, first, last, count);
    append_cursor_move(kit);
    const size_t bytes = state.output.size() - start;
    state.output.resize(start);
    state.remote = remote;
    return bytes;
}

} // namespace

void send_row_move(Kit& kit, int first, int last, int count, uint8_t blank_attribute)
{
    KitState& state = kit.state();
    append_sgr(state.output, state.remote.attribute, blank_attribute);
    state.remote.attribute = blank_attribute;
    if (bytes_of(kit, by_line_steps, first, last, count) <=
        bytes_of(kit, by_region, first, last, count))
        by_line_steps(kit, first, last, count);
    else
        by_region(kit, first, last, count);
}
