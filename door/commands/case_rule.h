#pragma once
// The case rule of a replacement: each character of the new text takes the case of the text byte
// that stood at the same offset from the start of the match before the replacement. An upper-case
// letter there makes the new character upper case; anything else (a lower-case letter, a space, a
// digit, the end of the text) makes it lower case. So hello written Hello and replaced by world
// becomes World, HELLO becomes WORLD, and the letters of a longer new text beyond the old match
// follow the bytes after it.

#include <string>
#include <string_view>

// following: the text from the match start on (it may be shorter than the new text).
std::string apply_case_rule(std::string_view new_text, std::string_view following);
