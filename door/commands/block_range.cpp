#include "door/commands/block_range.h"

#include <algorithm>

BlockRange marked_block(const TextStore& text, uint32_t first, uint32_t last)
{
    if (text.length() == 0 || first >= text.length())
        return {std::min(first, text.length()), 0};
    last = std::clamp(last, first, text.length() - 1);
    uint32_t end = last + 1; // one past the block's last byte
    if (end == text.length())
        --end; // the final soft return stays in the text
    else if (text.buffer()[last] == carriage_return && text.buffer()[end] == soft_return)
        ++end; // the LF of a hard return goes with its CR
    return {first, end - first};
}
