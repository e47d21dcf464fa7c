#pragma once
// How the door's menus and prompts take a key. They wait with kit_get_key, whose no key (the run
// has ended) they take as ESC; a menu compares the character, letters in either case.

#include "common/key.h"

// A character key's character, a letter in upper case; 0 for any other key and for no key.
constexpr int menu_character(Key key)
{
    if (!key.is_character())
        return 0;
    const int code = key.character;
    return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
}
