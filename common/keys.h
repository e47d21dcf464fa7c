#pragma once
// Key codes shared by the door and scrivcfg. A character is its code 0-255; an extended key is
// the negated PC keyboard scan code, so every extended key is negative.

namespace key {
constexpr int up = -72;
constexpr int down = -80;
constexpr int left = -75;
constexpr int right = -77;
constexpr int home = -71;
constexpr int end = -79;
constexpr int page_up = -73;
constexpr int page_down = -81;
constexpr int insert = -82;
constexpr int del = -83;
constexpr int f1 = -59; // F1..F10 are -59..-68
constexpr int shift_f1 = -84; // Shift-F1..F10: -84..-93
constexpr int ctrl_f1 = -94; // Ctrl-F1..F10: -94..-103
constexpr int alt_f1 = -104; // Alt-F1..F10: -104..-113

constexpr int backspace = 8;
constexpr int tab = 9;
constexpr int ctrl_j = 10;
constexpr int enter = 13;
constexpr int escape = 27;

// Ctrl-<letter> is the letter's position in the alphabet: ctrl('A') == 1.
constexpr int ctrl(char letter) { return letter - 'A' + 1; }
} // namespace key

// PC scan codes of the extended keys (the kit's extended events carry these).
namespace scan {
constexpr int up = 0x48;
constexpr int down = 0x50;
constexpr int left = 0x4B;
constexpr int right = 0x4D;
constexpr int home = 0x47;
constexpr int end = 0x4F;
constexpr int page_up = 0x49;
constexpr int page_down = 0x51;
constexpr int insert = 0x52;
constexpr int del = 0x53;
constexpr int f1 = 0x3B; // F1..F10: 0x3B..0x44
constexpr int shift_f1 = 0x54; // 0x54..0x5D
constexpr int ctrl_f1 = 0x5E; // 0x5E..0x67
constexpr int alt_f1 = 0x68; // 0x68..0x71
} // namespace scan
