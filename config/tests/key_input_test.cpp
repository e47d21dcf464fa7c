#include "config/key_input.h"

#include "common/tests/key_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Key ch(int code)
{
    return character_key(static_cast<uint8_t>(code));
}

std::vector<Key> keys_of(const std::string& bytes, bool utf8, int erase = 127)
{
    KeyInput input(utf8, erase);
    int64_t now = 0;
    for (const char c : bytes)
        input.feed(static_cast<uint8_t>(c), now);
    input.tick(now + 1000); // a lone ESC at the end is given up as ESC
    std::vector<Key> keys;
    Key key;
    while (input.next(key))
        keys.push_back(key);
    return keys;
}

} // namespace

TEST(KeyInput, TerminalBytesBecomeKeyCodes)
{
    const struct {
        std::string bytes;
        bool utf8;
        std::vector<Key> keys;
    } cases[] = {
        {"\x1b[A\x1b[B\x1b[D\x1b[C", true, {Key::up, Key::down, Key::left, Key::right}},
        {"\x1b[5~\x1b[6~\x1b[H\x1b[F", true, {Key::page_up, Key::page_down, Key::home, Key::end}},
        {"ab\r", true, {ch('a'), ch('b'), Key::enter}},
        {"\x7f", true, {Key::backspace}}, // the terminal's erase key
        {"\x08", true, {Key::backspace}},
        {"\x1b", true, {Key::escape}},
        {"caf\xC3\xA9", true, {ch('c'), ch('a'), ch('f'), ch(0x82)}}, // é in UTF-8 is CP437 0x82
        {"\xE2\x96\x91", true, {ch(0xB0)}}, // ░
        {"\xE2\x82\xAC!", true, {ch('E'), ch('U'), ch('R'), ch('!')}}, // € has no CP437 byte
        {"\xF0\x9F\x98\x80!", true, {ch('!')}}, // nor a stand-in: dropped
        {"\xA9x", true, {ch('x')}}, // a stray continuation byte: dropped
        {"\xC3" "x", true, {ch('x')}}, // a broken sequence: dropped
        {"\xC0\x80", true, {}}, // an overlong NUL: dropped
        {"caf\x82", false, {ch('c'), ch('a'), ch('f'), ch(0x82)}}, // eight bits: CP437 as it is
    };
    for (const auto& c : cases)
        EXPECT_EQ(keys_of(c.bytes, c.utf8), c.keys) << c.bytes;
    // Without an erase character DEL stays the Delete key.
    EXPECT_EQ(keys_of("\x7f", true, -1), std::vector<Key>{Key::del});
}
