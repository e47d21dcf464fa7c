#include "spell/keyboard_layout.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace {
constexpr std::array<std::string_view, 3> rows = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};

using LetterSet = std::array<uint32_t, 26>; // for each letter, a bit per neighbouring letter

constexpr void link(LetterSet& neighbours, char a, char b)
{
    neighbours[static_cast<unsigned>(a - 'A')] |= 1u << (b - 'A');
    neighbours[static_cast<unsigned>(b - 'A')] |= 1u << (a - 'A');
}

// Key i of a row touches keys i - 1 and i of the row below it (A lies under Q and W).
constexpr LetterSet neighbour_table()
{
    LetterSet neighbours{};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string_view keys = rows[row];
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i + 1 < keys.size())
                link(neighbours, keys[i], keys[i + 1]);
            if (row + 1 == rows.size())
                continue;
            const std::string_view below = rows[row + 1];
            if (i < below.size())
                link(neighbours, keys[i], below[i]);
            if (i >= 1 && i - 1 < below.size())
                link(neighbours, keys[i], below[i - 1]);
        }
    }
    return neighbours;
}

constexpr LetterSet neighbours = neighbour_table();

constexpr bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
} // namespace

bool adjacent_keys(char a, char b)
{
    if (!is_upper(a) || !is_upper(b))
        return false;
    return (neighbours[static_cast<unsigned>(a - 'A')] >> (b - 'A') & 1u) != 0;
}
