#pragma once
// The control codes the programs send or look for by name.

#include <cstdint>

namespace control_code {
constexpr uint8_t bell = 7; // the caller's terminal beeps
} // namespace control_code
