#pragma once
// Colours written as words between two colour-escape characters in kit_printf, for example
// "`bright white on blue`": the words "bright" (or "bold"), "flashing" (or "blinking"), a colour
// for the text, and "on" followed by a colour for the background. Yellow is bright brown, grey
// is white. Two escape characters in a row stand for the character itself.

#include <cstdint>
#include <string_view>

// The attribute the words give; false when no word is a colour word (the text is then shown).
bool attribute_of_colour_words(std::string_view words, uint8_t& attribute);
