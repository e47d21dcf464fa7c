#pragma once
// Obeys ANSI text on the screen model the way ANSI.SYS and ANSI-BBS terminals do: cursor
// placement and moves (CUP, CUU, CUD, CUF, CUB), erase in display and line (ED, EL), colours
// (SGR), and saving and restoring the cursor. Other sequences are read and ignored. A sequence
// may be split over several calls: the state is kept between them.

#include "kit/kit.h"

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
};

// What happened while interpreting, for the kit to keep its picture of the caller's terminal.
struct InterpretEffects {
    bool attribute_set = false; // an SGR sequence was obeyed
    bool cursor_unsure = false; // a terminal may now stand elsewhere than the model (wrap, ED 2)
};

void interpret_ansi(AnsiInterpreter& interpreter, ScreenCells& screen, uint8_t& attribute,
                    std::string_view text, InterpretEffects& effects);

// The effect of SGR parameters on a PC attribute.
uint8_t apply_sgr(uint8_t attribute, std::string_view parameters);
