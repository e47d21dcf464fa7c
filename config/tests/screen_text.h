#pragma once
// How the tests read a TextScreen: a row as UTF-8 text, the CP437 glyphs translated.

#include "common/cp437.h"
#include "config/text_screen.h"

#include <cstdint>
#include <string>

inline std::string screen_row_text(const TextScreen& screen, int row)
{
    std::string text;
    for (const char c : screen.cells.row_text(row))
        append_cp437_utf8(text, static_cast<uint8_t>(c));
    return text;
}
