#pragma once
// The 6-bit codes of the dictionary's code stream and the characters they stand for.
//
//   0-25   the letters A to Z
//   27     end of a word record
//   28     "#", which opens a shared-prefix record
//   29     apostrophe
//   26, 30-63   the character 65 + code ("[" for 26, "_" for 30, up to 128 for 63)

constexpr int end_of_record_code = 27;
constexpr int prefix_code = 28;
constexpr int apostrophe_code = 29;
constexpr char prefix_mark = '#';

// The code of a character of a word or record (letters in either case).
constexpr int code_of_char(char c)
{
    if (c == prefix_mark)
        return prefix_code;
    if (c == '\'')
        return apostrophe_code;
    const int upper = static_cast<unsigned char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
    return ((upper - 65) % 64 + 64) % 64;
}
// The character of a code 0-63 other than the end code.
constexpr char char_of_code(int code)
{
    if (code == prefix_code)
        return prefix_mark;
    if (code == apostrophe_code)
        return '\'';
    return static_cast<char>(65 + code);
}

// How many characters of the record before a shared-prefix record keeps, from its count code: the
// count character's distance from "A", which is the code itself but for the end code, "#" and the
// apostrophe, which lie before "A" and keep none (-1).
constexpr int kept_characters(int count)
{
    return count >= end_of_record_code && count <= apostrophe_code ? -1 : count;
}
