#pragma once
// A terminal whose locale is UTF-8 sends what is typed in UTF-8; the door and scrivcfg work in
// CP437. Bytes below 0x80 pass as they are (every key sequence is made of them); a complete
// sequence becomes its CP437 byte, or nothing when CP437 has no such character. Whatever is no
// UTF-8 is dropped: a stray continuation byte, a sequence cut short by another byte, an overlong
// or out-of-range form, a byte that starts no sequence. Its bytes are no character the user
// typed, and taken as CP437 they would put box-drawing letters into the text.

#include <cstdint>
#include <string>

class Utf8Keyboard {
public:
    void feed(uint8_t byte, std::string& out);

private:
    void finish(std::string& out);

    char32_t code_point_ = 0;
    int length_ = 0;   // bytes of the sequence being put together
    int expected_ = 0; // continuation bytes still to come
};

// Whether the locale (LC_ALL, else LC_CTYPE, else LANG) speaks UTF-8: its character set when the
// C library has the locale, else what its name says (a terminal set to en_US.UTF-8 on a system
// with only C.UTF-8 installed still sends UTF-8). Nothing of the program's own locale changes.
bool locale_is_utf8();
