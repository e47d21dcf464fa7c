/*
 * Skips the digits and semicolons after each ESC [ and tests the byte behind them: ESC[1;24r
 * counts, ESC[2J does not, nor does a sequence cut off before its final byte.
 */
#include "kit/testing/line_operations.h"

bool sends_line_operations(std::string_view bytes)
{
    for (size_t at = bytes.find("\x1b["); at != std::string_view::npos;
         at = bytes.find("\x1b[", at + 1)) {
        size_t end = at + 2;
        while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';'))
            ++end;
        if (end < bytes.size() && std::string_view("LMSTr").find(bytes[end]) != std::string_view::npos)
            return true;
    }
    return false;
}
