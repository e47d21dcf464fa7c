/*
 * Turns a character into its 6-bit code, testing the two marks before the arithmetic.
 */
#include "spell/code_table.h"

#include "spell/word.h"

int code_of_char(char c)
{
    if (c == prefix_mark)
        return prefix_code;
    if (c == '\'')
        return apostrophe_code;
    const int upper = static_cast<unsigned char>(ascii_upper(c));
    return ((upper - 65) % 64 + 64) % 64;
}
