/*
 * Pins down key equality, in which different ways of building a key must meet in one value, and
 * which keys is_text_key accepts.
 */
#include "common/key.h"

#include "common/tests/key_printer.h"

#include <gtest/gtest.h>

namespace {

TEST(Key, OneKeyOneValue)
{
    // 'O' is 0x4F, and its low five bits give 15.
    EXPECT_EQ(ctrl_key('O'), character_key(15));
    EXPECT_EQ(ctrl_key('o'), ctrl_key('O'));
    EXPECT_EQ(alt_key('J'), alt_key('j'));
    EXPECT_NE(alt_key('j'), character_key('j'));
    EXPECT_FALSE(alt_key('j').is_character());
    EXPECT_NE(function_key(1, Key::shift), function_key(1));
    EXPECT_EQ(function_key(12).function_number(), 12);
    EXPECT_EQ(Key::up.function_number(), 0);
    EXPECT_TRUE(Key{}.is_none());
}

TEST(Key, TextKeys)
{
    // Neighbouring codes mark the limits: 140 is text and 141 is not, 254 is and 255 is not.
    const struct {
        Key key;
        bool text;
    } cases[] = {
        {ctrl_key('A'), true},     {Key::tab, true},          {character_key(31), false},
        {character_key(' '), true}, {character_key(140), true}, {character_key(141), false},
        {character_key(254), true}, {character_key(255), false}, {Key::enter, false},
        {alt_key('a'), false},     {Key::up, false},          {Key{}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_text_key(c.key), c.text) << key_text(c.key);
}

} // namespace
