#pragma once
// What the kit knows of the caller's terminal, so that it sends only what changes.

#include "common/screen_cells.h"

#include <array>
#include <bitset>

// What the caller's terminal is known to be in. The kit sends an attribute or a cursor position
// only when it differs from this, and text or a clear-to-end-of-line only where the caller's
// screen does not show it already.
struct RemoteTerminal {
    static constexpr int columns = ScreenCells::columns;
    int attribute = -1; // the PC attribute in force, -1 = not known
    int row = 0;        // the cursor, 0 = not known
    int column = 0;
    // The cells of the screen model that the caller's screen is known to show alike: a bit per
    // column (bit 0 = column 1) for every row. Nothing is known before the first clear screen,
    // nor after output whose effect on the caller the model cannot follow.
    std::array<std::bitset<columns>, ScreenCells::max_rows> known{};
    // The cells of the model drawn while the kit held its output back and not sent since: the
    // caller gets them as the model has them when the kit next writes.
    std::array<std::bitset<columns>, ScreenCells::max_rows> stale{};
    int bells_held = 0; // bells rung while output was held, sent with the cells
    // The model's cursor went on over cells the caller shows already, or was placed without
    // output: the caller's cursor is behind it until the next output, at the latest when the
    // gathered output is written.
    bool behind = false;
    bool cursor_known() const { return row > 0 && column > 0; }
    // After insert or delete line the row is known, the column not (terminals differ).
    bool row_known() const { return row > 0; }
    void forget_cursor() { row = column = 0; }
    void forget_column() { column = 0; }
    void forget_cells() { known = {}; }
    bool any_stale() const
    {
        for (const auto& cells : stale)
            if (cells.any())
                return true;
        return false;
    }
};
