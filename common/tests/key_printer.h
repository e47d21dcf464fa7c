/*
 * Turns a Key into text: modifier prefixes in the order Shift, Ctrl, Alt, then a function number,
 * a character or a name.
 */
#pragma once
// How a failing test shows a key: "Up", "Ctrl-F5", "Alt-j", "char 13".

#include "common/key.h"

#include <ostream>
#include <string>

inline std::string key_text(Key key)
{
    // Indexed by the numeric value of KeyName, so the order here must follow that enum.
    static constexpr const char* names[] = {"none", "char",   "Up",  "Down",   "Left",
                                            "Right", "Home",  "End", "PgUp",   "PgDn",
                                            "Ins",   "Del",   "Shift-Tab"};
    std::string prefix;
    if (key.modifiers & Key::shift)
        prefix += "Shift-";
    if (key.modifiers & Key::ctrl)
        prefix += "Ctrl-";
    if (key.modifiers & Key::alt)
        prefix += "Alt-";
    if (key.function_number() != 0)
        return prefix + "F" + std::to_string(key.function_number());
    // A bare character prints as its number, so control codes stay readable.
    if (key.name == KeyName::character)
        return prefix + (key.modifiers ? std::string(1, static_cast<char>(key.character))
                                       : "char " + std::to_string(key.character));
    return prefix + names[static_cast<int>(key.name)];
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in Key's namespace.
inline void PrintTo(const Key& key, std::ostream* out)
{
    *out << key_text(key);
}
