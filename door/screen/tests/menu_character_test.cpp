/*
 * Checks that menu_character gives letters in upper case, a question mark as it is, 27 for Escape
 * and 13 for Enter, and 0 for the other keys tried.
 */
#include "door/screen/menu_character.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuCharacter, LettersInEitherCaseAndNothingElse)
{
    const struct {
        Key key;
        int character;
    } cases[] = {
        {character_key('y'), 'Y'}, {character_key('Y'), 'Y'}, {character_key('?'), '?'},
        {Key::escape, 27},         {Key::enter, 13},          {Key::up, 0},
        {function_key(1), 0},      {alt_key('q'), 0},         {Key{}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(menu_character(c.key), c.character) << c.character;
}

} // namespace
