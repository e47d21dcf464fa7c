#include "config/key_input.h"

#include "common/cp437.h"

KeyInput::KeyInput(bool utf8, int erase) : utf8_(utf8), erase_(erase) {}

void KeyInput::feed(uint8_t byte, int64_t now_ms)
{
    // The erase character is what the Backspace key of this terminal sends; the decoder would
    // take DEL for the Delete key, as it is on a BBS caller's line.
    if (erase_ >= 0 && byte == erase_ && byte != Key::backspace.character)
        byte = Key::backspace.character;
    decoder_.feed(byte, now_ms);
    take_decoded();
}

void KeyInput::tick(int64_t now_ms)
{
    decoder_.tick(now_ms);
    take_decoded();
}

bool KeyInput::next(Key& key)
{
    if (keys_.empty())
        return false;
    key = keys_.front();
    keys_.pop_front();
    return true;
}

void KeyInput::take_decoded()
{
    Key key;
    while (decoder_.next(key)) {
        if (key.is_character())
            take_character(key.character);
        else
            keys_.push_back(key);
    }
}

// Characters below 128 are themselves; above, a UTF-8 sequence is collected and mapped to CP437.
// A broken sequence is dropped.
void KeyInput::take_character(int code)
{
    if (!utf8_ || code < 0x80) {
        continuation_left_ = 0;
        keys_.push_back(character_key(static_cast<uint8_t>(code)));
        return;
    }
    if ((code & 0xC0) == 0x80) {
        if (continuation_left_ == 0)
            return;
        code_point_ = code_point_ << 6 | static_cast<char32_t>(code & 0x3F);
        if (--continuation_left_ == 0) {
            if (const auto byte = unicode_to_cp437(code_point_); byte && *byte >= 0x80)
                keys_.push_back(character_key(*byte));
        }
        return;
    }
    if ((code & 0xE0) == 0xC0) {
        code_point_ = static_cast<char32_t>(code & 0x1F);
        continuation_left_ = 1;
    } else if ((code & 0xF0) == 0xE0) {
        code_point_ = static_cast<char32_t>(code & 0x0F);
        continuation_left_ = 2;
    } else if ((code & 0xF8) == 0xF0) {
        code_point_ = static_cast<char32_t>(code & 0x07);
        continuation_left_ = 3;
    } else {
        continuation_left_ = 0;
    }
}
