/*
 * Turns a scan code or a BIOS key word into a Key by searching small tables. A word whose low byte
 * is a usable character is settled at once; otherwise its high byte takes the path of a bare scan
 * code: named keys first, then the function keys in their four modifier groups, then the Alt
 * letters. A code that no table holds, 0 among them, falls through to the empty Key.
 */
#include "common/pc_key_codes.h"

#include <string_view>

namespace {

struct NamedScan {
    KeyName name;
    int scan;
};

constexpr NamedScan named_scans[] = {
    {KeyName::up, 0x48},        {KeyName::down, 0x50},      {KeyName::left, 0x4B},
    {KeyName::right, 0x4D},     {KeyName::home, 0x47},      {KeyName::end, 0x4F},
    {KeyName::page_up, 0x49},   {KeyName::page_down, 0x51}, {KeyName::insert, 0x52},
    {KeyName::del, 0x53},       {KeyName::back_tab, 0x0F},
};

// F1-F10 and F11-F12 by modifier: none, Shift, Ctrl, Alt.
constexpr uint8_t function_modifiers[4] = {0, Key::shift, Key::ctrl, Key::alt};
constexpr int f1_scans[4] = {0x3B, 0x54, 0x5E, 0x68};
constexpr int f11_scans[4] = {0x85, 0x87, 0x89, 0x8B};

// The letters by keyboard row, each row's scan codes running on from its first.
constexpr std::string_view letter_rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr int letter_row_scans[] = {0x10, 0x1E, 0x2C};

Key function_of_scan(int scan)
{
    for (int group = 0; group < 4; ++group) {
        // Ten codes run on from each first one: 0x56 is 0x54 + 2 in the second group, so it is F3
        // with Shift.
        if (scan >= f1_scans[group] && scan < f1_scans[group] + 10)
            return function_key(scan - f1_scans[group] + 1, function_modifiers[group]);
        if (scan >= f11_scans[group] && scan < f11_scans[group] + 2)
            return function_key(scan - f11_scans[group] + 11, function_modifiers[group]);
    }
    return Key{};
}

Key alt_letter_of_scan(int scan)
{
    for (int row = 0; row < 3; ++row) {
        const int index = scan - letter_row_scans[row];
        // Codes between two rows fit neither. 0x24 is 20 past the first row's start, too far for
        // its ten letters, but 6 past the second's: 'j'.
        if (index >= 0 && index < static_cast<int>(letter_rows[row].size()))
            return alt_key(letter_rows[row][static_cast<size_t>(index)]);
    }
    return Key{};
}

} // namespace

Key key_of_scan_code(int scan)
{
    for (const NamedScan& entry : named_scans)
        if (entry.scan == scan)
            return named_key(entry.name);
    const Key function = function_of_scan(scan);
    return function.is_none() ? alt_letter_of_scan(scan) : function;
}

Key key_of_bios_word(uint16_t word)
{
    const int character = word & 0xFF;
    if (character != 0 && character != 0xE0)
        return character_key(static_cast<uint8_t>(character));
    return key_of_scan_code(word >> 8);
}
