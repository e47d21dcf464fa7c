#include "spell/sound_key.h"

#include "spell/word.h"

namespace {
bool is_vowel_sound(char c)
{
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U' || c == 'Y';
}

// Appends a character to the key unless it ends with it already.
class KeyWriter {
public:
    void put(char c)
    {
        if (length_ == 0 || key_[length_ - 1] != c)
            key_[length_++] = c;
    }
    std::string key() const { return std::string(key_, length_); }

private:
    char key_[max_word_length]; // each character gives at most one
    std::size_t length_ = 0;
};
} // namespace

std::string sound_key(std::string_view word)
{
    word = word.substr(0, max_word_length);
    KeyWriter key;
    for (std::size_t at = 0; at < word.size(); ++at) {
        const char c = word[at];
        const char next = at + 1 < word.size() ? word[at + 1] : '\0';
        if (is_vowel_sound(c)) {
            key.put('*');
            continue;
        }
        switch (c) {
        case '\'':
            break;
        case 'S':
            key.put('S');
            if (next == 'C' && at + 2 < word.size() && word[at + 2] == 'H') { // SCH as SK
                key.put('K');
                at += 2;
            }
            break;
        case 'P':
            if (next == 'H') { // PH as F
                key.put('F');
                ++at;
            } else if (next == 'S') { // the silent P of PS
                key.put('S');
                ++at;
            } else {
                key.put('P');
            }
            break;
        case 'C':
        case 'Q':
            key.put('K');
            if (c == 'C' && next == 'K')
                ++at;
            break;
        case 'K':
        case 'W':
        case 'G':
            // The silent K of KN, W of WR and G of GN.
            if ((c == 'K' && next == 'N') || (c == 'W' && next == 'R') || (c == 'G' && next == 'N'))
                break;
            key.put(c);
            break;
        case 'Z':
            key.put('S');
            break;
        default:
            key.put(c);
        }
    }
    return key.key();
}
