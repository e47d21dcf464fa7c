#include "spell/sound_alike.h"

namespace {
// Silent letters are the plain spelling of their sound without the letter: "N" for "KN" is a
// silent K left out. Each is cheaper than a letter left out anywhere (100) and dearer than a
// doubled letter (50), so that where a word with the letter doubled would do as well, it wins.
constexpr SoundAlike spellings[] = {
    // I before E, or E before I.
    {"IE", "EI", 40, 40},
    // The F sound.
    {"F", "PH", 40, 60},
    {"FF", "GH", 50, 80},
    {"F", "GH", 60, 90},
    // The K sound.
    {"K", "C", 50, 60},
    {"K", "CK", 40, 60},
    {"K", "CH", 50, 80},
    {"KW", "QU", 40, 80},
    {"K", "Q", 60, 80},
    {"Q", "CQ", 40, 80},
    {"KS", "X", 50, 60},
    // The S, Z and SH sounds.
    {"S", "C", 50, 60},
    {"S", "SC", 40, 70},
    {"S", "PS", 40, 80},
    {"S", "Z", 60, 60},
    {"SH", "S", 60, 80},
    {"SHUN", "TION", 50, 80},
    // The J sound.
    {"J", "G", 50, 60},
    {"J", "DG", 50, 80},
    // Silent letters.
    {"N", "KN", 40, 80},
    {"N", "GN", 50, 80},
    {"N", "PN", 50, 80},
    {"R", "WR", 40, 80},
    {"W", "WH", 40, 80},
    {"M", "MB", 40, 80},
    {"M", "MN", 40, 80},
    {"T", "BT", 50, 80},
    {"G", "GH", 40, 80},
    {"R", "RH", 50, 80},
    {"I", "IGH", 50, 80},
    {"ITE", "IGHT", 40, 80},
    // Vowel sounds spelled two ways.
    {"I", "Y", 50, 50},
    {"U", "OU", 50, 70},
    {"A", "AU", 50, 70},
};
} // namespace

std::span<const SoundAlike> sound_alike_spellings()
{
    return spellings;
}
