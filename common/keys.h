#pragma once
// The editor's key codes, as read_key gives them (door/editor/read_key.h): a character is its
// code 0-255; any other key is the negated PC keyboard scan code, so every such key is negative.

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
