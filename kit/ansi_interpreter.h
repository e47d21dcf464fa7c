#pragma once
// Obeys ANSI text on the screen model the way ANSI.SYS and ANSI-BBS terminals do: cursor
// placement and moves (CUP, CUU, CUD, CUF, CUB), erase in display and line (ED, EL), colours
// (SGR), and saving and restoring the cursor; and as VT100-class terminals (SyncTERM, PuTTY) do,
// insert and delete line (IL, DL), the scrolling region (DECSTBM) with its scrolling (SU, SD), and
// the line feed and vertical moves that stop at its margins. Other sequences are read and
// ignored. A sequence may be split over several calls: the state is kept between them.

#include "kit/kit.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

struct AnsiInterpreter {
    enum class Stage { text, escape, csi };
    Stage stage = Stage::text;
    std::array<char, 32> parameters{};
    int length = 0;
    bool overflow = false;
    int saved_row = 1;
    int saved_column = 1;
    int top_margin = 1; // the scrolling region; a bottom of 0 is the screen's last row
    int bottom_margin = 0;
    bool whole_screen_region() const { return top_margin == 1 && bottom_margin == 0; }
    int bottom(const ScreenCells& screen) const
    {
        return bottom_margin == 0 ? screen.rows : std::min(bottom_margin, screen.rows);
    }
};

// What happened while interpreting, for the kit to keep its picture of the caller's terminal.
struct InterpretEffects {
    bool attribute_set = false; // an SGR sequence was obeyed
    // A terminal may now stand elsewhere than the model: a wrap, ED 2, IL and DL (which some
    // terminals follow with column 1), DECSTBM.
    bool cursor_unsure = false;
};

void interpret_ansi(AnsiInterpreter& interpreter, ScreenCells& screen, uint8_t& attribute,
                    std::string_view text, InterpretEffects& effects);

// The effect of SGR parameters on a PC attribute.
uint8_t apply_sgr(uint8_t attribute, std::string_view parameters);
