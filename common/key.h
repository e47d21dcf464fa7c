#pragma once
// One key, as the key decoder gives it and the kit, the door and scrivcfg take it: a character
// (its CP437 code; Ctrl-<letter> is its control code, Enter 13, ESC 27), or a named key of the PC
// keyboard. Modifiers are kept only where the PC keyboard has a key of its own for them: Shift,
// Ctrl or Alt on a function key (one of them, Ctrl before Alt before Shift), and Alt on a letter.
// A cursor or editing key comes without them, so that Ctrl-Up is Up. Two keys are the same key
// exactly when they compare equal.
//
// The numbers that files and the PC's conventions use for keys (scan codes, BIOS key words) are
// turned into keys and back in pc_key_codes.h, and nowhere else.

#include <cstddef>
#include <cstdint>

enum class KeyName : uint8_t {
    none, // no key: none came, or none will come
    character,
    up,
    down,
    left,
    right,
    home,
    end,
    page_up,
    page_down,
    insert,
    del,
    back_tab, // Shift-Tab
    f1,       // F1 to F12 follow in order
    f12 = f1 + 11,
};

struct Key {
    static constexpr uint8_t shift = 1;
    static constexpr uint8_t ctrl = 2;
    static constexpr uint8_t alt = 4;

    KeyName name = KeyName::none;
    // name == KeyName::character: the code, 1-255 (with Alt: the lower-case letter).
    uint8_t character = 0;
    uint8_t modifiers = 0;

    constexpr bool is_none() const { return name == KeyName::none; }
    // A character as it was typed, with no Alt.
    constexpr bool is_character() const { return name == KeyName::character && modifiers == 0; }
    // 1 to 12 for a function key (with or without modifiers), 0 for any other key.
    constexpr int function_number() const
    {
        return name >= KeyName::f1 && name <= KeyName::f12
                   ? static_cast<int>(name) - static_cast<int>(KeyName::f1) + 1
                   : 0;
    }
    bool operator==(const Key&) const = default;

    static const Key up, down, left, right, home, end, page_up, page_down, insert, del, back_tab;
    static const Key backspace, tab, enter, escape;
};

constexpr Key named_key(KeyName name) { return Key{name, 0, 0}; }
constexpr Key character_key(uint8_t code) { return Key{KeyName::character, code, 0}; }
// Ctrl-<letter>: the letter's place in the alphabet, ctrl_key('A') is 1.
constexpr Key ctrl_key(char letter)
{
    return character_key(static_cast<uint8_t>((letter | 0x20) - 'a' + 1));
}
// Alt-<letter>, either case.
constexpr Key alt_key(char letter)
{
    return Key{KeyName::character, static_cast<uint8_t>(letter | 0x20), Key::alt};
}
// F1 to F12; modifiers none, or one of Key::shift, Key::ctrl, Key::alt.
constexpr Key function_key(int number, uint8_t modifiers = 0)
{
    return Key{static_cast<KeyName>(static_cast<int>(KeyName::f1) + number - 1), 0, modifiers};
}

inline constexpr Key Key::up = named_key(KeyName::up);
inline constexpr Key Key::down = named_key(KeyName::down);
inline constexpr Key Key::left = named_key(KeyName::left);
inline constexpr Key Key::right = named_key(KeyName::right);
inline constexpr Key Key::home = named_key(KeyName::home);
inline constexpr Key Key::end = named_key(KeyName::end);
inline constexpr Key Key::page_up = named_key(KeyName::page_up);
inline constexpr Key Key::page_down = named_key(KeyName::page_down);
inline constexpr Key Key::insert = named_key(KeyName::insert);
inline constexpr Key Key::del = named_key(KeyName::del);
inline constexpr Key Key::back_tab = named_key(KeyName::back_tab);
inline constexpr Key Key::backspace = character_key(8);
inline constexpr Key Key::tab = character_key(9);
inline constexpr Key Key::enter = character_key(13);
inline constexpr Key Key::escape = character_key(27);

// A character that types itself into a message: Ctrl-A (the colour code's lead-in), Tab, and the
// characters 32 to 254 but 141, which some message bases read as a soft return (255 is the line
// break mark of the text store).
constexpr bool is_text_character(int code)
{
    return code == 1 || code == 9 || (code >= 32 && code <= 254 && code != 141);
}
constexpr bool is_text_key(Key key)
{
    return key.is_character() && is_text_character(key.character);
}

// The entry of a table of keys (entries with a member `key`) for a key; null when it has none.
template <typename Entry, std::size_t count>
constexpr const Entry* find_key(const Entry (&table)[count], Key key)
{
    for (const Entry& entry : table)
        if (entry.key == key)
            return &entry;
    return nullptr;
}
