#pragma once
// The configuration program's keys from the bytes of its terminal: the shared key decoder gives
// characters and PC keys, as the door gets them. On top of it: in a UTF-8 locale the characters
// arrive as UTF-8 and are turned back into CP437 (characters CP437 lacks are dropped), and the
// terminal's own erase character (DEL on most terminals) is the Backspace key.

#include "common/key_decoder.h"

#include <cstdint>
#include <deque>

class KeyInput {
public:
    // erase: the terminal's erase character (termios VERASE), -1 when there is none.
    KeyInput(bool utf8, int erase);

    void feed(uint8_t byte, int64_t now_ms);
    void tick(int64_t now_ms);
    // When tick must be called at the latest; -1 when nothing waits.
    int64_t deadline() const { return decoder_.deadline(); }
    bool next(Key& key);

private:
    void take_decoded();
    void take_character(int code);

    bool utf8_;
    int erase_;
    KeyDecoder decoder_;
    std::deque<Key> keys_;
    char32_t code_point_ = 0; // the UTF-8 character being put together
    int continuation_left_ = 0;
};
