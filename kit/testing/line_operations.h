#pragma once
// Whether bytes sent to a caller hold a line operation: insert or delete line, a scrolling region
// or its scrolling (what -NOLINEOPS must never send).

#include <string_view>

bool sends_line_operations(std::string_view bytes);
