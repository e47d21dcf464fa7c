/*
 * Turns a phrase such as "bright white on blue" into one PC attribute byte. The phrase is split at
 * spaces, each word is looked up in a table without regard to case, and the findings are gathered
 * in local variables that are packed into the byte at the end. Unknown words are skipped, and the
 * caller's attribute is written only on success.
 */
#include "kit/colour_names.h"

#include "kit/text_values.h"

namespace {

struct ColourWord {
    std::string_view word;
    int colour;
    bool bright;
};

constexpr ColourWord colour_words[] = {
    {"black", 0, false}, {"blue", 1, false},    {"green", 2, false}, {"cyan", 3, false},
    {"red", 4, false},   {"magenta", 5, false}, {"brown", 6, false}, {"yellow", 6, true},
    {"white", 7, false}, {"grey", 7, false},    {"gray", 7, false},
};

const ColourWord* find_colour(std::string_view word)
{
    for (const auto& entry : colour_words)
        if (equals_ignoring_case(word, entry.word))
            return &entry;
    return nullptr;
}

} // namespace

bool attribute_of_colour_words(std::string_view words, uint8_t& attribute)
{
    int foreground = 7, background = 0;
    bool bright = false, blink = false, on = false, any = false;
    while (!words.empty()) {
        size_t space = words.find(' ');
        std::string_view word = words.substr(0, space);
        words = space == std::string_view::npos ? std::string_view{} : words.substr(space + 1);
        if (word.empty())
            continue;
        const ColourWord* colour = find_colour(word);
        if (colour != nullptr) {
            (on ? background : foreground) = colour->colour;
            // Brightness belongs to the text alone: "on yellow" gives background 6 and leaves the
            // text as it was.
            bright = bright || (!on && colour->bright);
            any = true;
        } else if (equals_ignoring_case(word, "bright") || equals_ignoring_case(word, "bold")) {
            bright = any = true;
        } else if (equals_ignoring_case(word, "flashing") ||
                   equals_ignoring_case(word, "blinking")) {
            blink = any = true;
        } else if (equals_ignoring_case(word, "on")) {
            // Stays set for the rest of the phrase, and does not count as a colour word by itself.
            on = true;
        }
    }
    if (!any)
        return false;
    // "bright white on blue" is 7 + 8 + 16, or 0x1F; "on blue" alone keeps the default text colour
    // 7 and gives 0x17.
    attribute = static_cast<uint8_t>(foreground | (bright ? 0x08 : 0) | (background << 4) |
                                     (blink ? 0x80 : 0));
    return true;
}
