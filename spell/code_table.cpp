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

char char_of_code(int code)
{
    if (code == prefix_code)
        return prefix_mark;
    if (code == apostrophe_code)
        return '\'';
    return static_cast<char>(65 + code);
}
