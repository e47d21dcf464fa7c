#pragma once
// The control codes the programs send or look for by name.

#include <cstdint>

namespace control_code {
constexpr uint8_t bell = 7; // the caller's terminal beeps
constexpr uint8_t delete_character = 127; // DEL: Backspace from most clients, Delete from some
constexpr uint8_t ctrl_caret = 30; // Ctrl-^, typed as Ctrl-6 on most keyboards: the editor's redo
} // namespace control_code
