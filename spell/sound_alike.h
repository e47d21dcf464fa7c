#pragma once
// Spellings that sound alike: a caller who writes a word as it sounds puts one for the other
// ("fone" for PHONE, "skool" for SCHOOL, "nife" for KNIFE, "recieve" for RECEIVE). Each pair holds
// the plain spelling of a sound and the one the dictionary may have, with what it costs to write
// the plain one for the other and the other way round (dearer, as fewer people do it: "phantastic"
// for FANTASTIC), in the units of edit_cost (100 for a letter wrong). Spellings are upper case.

#include <span>
#include <string_view>

struct SoundAlike {
    std::string_view plain;
    std::string_view other;
    int plain_for_other; // "F" typed where the word has "PH"
    int other_for_plain; // "PH" typed where the word has "F"
};

std::span<const SoundAlike> sound_alike_spellings();
