#pragma once
// The attributes of the configuration program's screens (background * 16 + foreground).

#include <cstdint>

namespace colour {
constexpr uint8_t background = 0x1F;     // the 0xB1 pattern behind everything
constexpr uint8_t label = 0x1E;          // yellow on blue
constexpr uint8_t selected = 0x0F;       // white on black: the selected label or entry, a field
constexpr uint8_t value = 0x1F;          // white on blue
constexpr uint8_t status_left = 0x3F;    // row 25, white on cyan
constexpr uint8_t status_help = 0x3E;    // row 25, yellow on cyan
constexpr uint8_t popup = 0x3F;          // pop-up frames and entries, white on cyan
constexpr uint8_t popup_title = 0x3E;    // yellow on cyan
constexpr uint8_t shadow = 0x07;
constexpr uint8_t box_frame = 0x1F;
} // namespace colour

constexpr uint8_t shade_character = 0xB1; // ▒
