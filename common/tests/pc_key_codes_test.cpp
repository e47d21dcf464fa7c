/*
 * Checks the two lookups that turn PC keyboard codes into keys: one takes a bare scan code, the
 * other a 16-bit BIOS word with the scan code in its high byte and the character in its low byte.
 */
#include "common/pc_key_codes.h"

#include "common/tests/key_printer.h"

#include <gtest/gtest.h>

namespace {

TEST(PcKeyCodes, ScanCodesOfEveryKey)
{
    // F1 to F10 run in sequence, so 0x3B + 9 = 0x44 is F10; F11 and F12 sit apart, in pairs from
    // 0x85 on: 0x88 is Shift-F12, 0x89 Ctrl-F11.
    const struct {
        Key key;
        int scan;
    } cases[] = {
        {Key::up, 0x48},        {Key::down, 0x50},          {Key::left, 0x4B},
        {Key::right, 0x4D},     {Key::home, 0x47},          {Key::end, 0x4F},
        {Key::page_up, 0x49},   {Key::page_down, 0x51},     {Key::insert, 0x52},
        {Key::del, 0x53},       {Key::back_tab, 0x0F},      {function_key(1), 0x3B},
        {function_key(10), 0x44}, {function_key(1, Key::shift), 0x54},
        {function_key(10, Key::ctrl), 0x67}, {function_key(1, Key::alt), 0x68},
        {function_key(11), 0x85}, {function_key(12, Key::shift), 0x88},
        {function_key(11, Key::ctrl), 0x89}, {function_key(12, Key::alt), 0x8C},
        {alt_key('q'), 0x10},   {alt_key('J'), 0x24},       {alt_key('m'), 0x32},
    };
    for (const auto& c : cases)
        EXPECT_EQ(key_of_scan_code(c.scan), c.key) << c.scan;
    // Codes of no key here give no key.
    for (const int scan : {0x00, 0x01, 0x45, 0x4A, 0x4E, 0x72, 0x8D, 0xFF})
        EXPECT_TRUE(key_of_scan_code(scan).is_none()) << scan;
}

TEST(PcKeyCodes, BiosWordsOfTheSysopKeys)
{
    EXPECT_EQ(key_of_bios_word(0x2400), alt_key('j'));          // Alt-J, the shell key
    EXPECT_EQ(key_of_bios_word(0x3B00), function_key(1));
    // The low byte 0xE0 is not taken as a character here: scan code 0x48 decides.
    EXPECT_EQ(key_of_bios_word(0x48E0), Key::up);                // a grey key
    EXPECT_EQ(key_of_bios_word(0x2E03), ctrl_key('C'));          // a character by its character
    EXPECT_EQ(key_of_bios_word(0x1C0D), Key::enter);
    EXPECT_TRUE(key_of_bios_word(0).is_none());                  // switched off
    // A zero low byte leaves it to scan code 0x45, which has no key.
    EXPECT_TRUE(key_of_bios_word(0x4500).is_none());
}

} // namespace
