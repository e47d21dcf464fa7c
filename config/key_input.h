#pragma once
// The configuration program's keys from the bytes of its terminal: in a UTF-8 locale the bytes go
// through the UTF-8 decoder first (common/utf8_decoder.h), then the key decoder gives the keys
// as the door gets them, with the terminal's erase character (DEL on most terminals) as the
// Backspace key.

#include "common/key_decoder.h"
#include "common/utf8_decoder.h"

#include <cstdint>
#include <string>

class KeyInput {
public:
    // erase: the terminal's erase character (common/terminal_mode.h), -1 for none.
    KeyInput(bool utf8, int erase);

    void feed(uint8_t byte, int64_t now_ms);
    void tick(int64_t now_ms) { decoder_.tick(now_ms); }
    // When tick must be called at the latest; -1 when nothing waits.
    int64_t deadline() const { return decoder_.deadline(); }
    bool next(Key& key) { return decoder_.next(key); }

private:
    bool utf8_;
    Utf8Decoder keyboard_;
    KeyDecoder decoder_;
    std::string typed_; // what the UTF-8 keyboard gave for the byte fed
};
