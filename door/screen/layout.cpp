#include "door/screen/layout.h"

#include <algorithm>

int16_t bottom_line_for(const TextStore& text, int top_line, int rows)
{
    const int bottom = std::min(window_last_line(top_line, rows), text.line_count() - 1);
    return static_cast<int16_t>(std::max(bottom, 0));
}
