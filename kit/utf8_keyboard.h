#pragma once
// A local terminal whose locale is UTF-8 sends typed characters in UTF-8; the door works in CP437.
// Complete sequences become their CP437 byte; characters CP437 lacks are dropped; bytes that are
// no UTF-8 pass as they are.

#include <cstdint>
#include <string>

class Utf8Keyboard {
public:
    void feed(uint8_t byte, std::string& out);

private:
    void flush_raw(std::string& out);

    char32_t code_point_ = 0;
    int expected_ = 0; // continuation bytes still to come
    uint8_t raw_[4] = {};
    int raw_length_ = 0;
};

// True when LC_ALL, else LC_CTYPE, else LANG names UTF-8.
bool locale_is_utf8();
