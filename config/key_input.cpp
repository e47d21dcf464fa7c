/*
 * Passes each terminal byte to the key decoder, in UTF-8 mode after conversion, and whatever one
 * byte converts to goes on under that byte's time.
 */
#include "config/key_input.h"

namespace {

KeyDecoderOptions options_for(int erase)
{
    KeyDecoderOptions options;
    options.erase_character = erase;
    return options;
}

} // namespace

KeyInput::KeyInput(bool utf8, int erase) : utf8_(utf8), decoder_(options_for(erase)) {}

void KeyInput::feed(uint8_t byte, int64_t now_ms)
{
    if (!utf8_) {
        decoder_.feed(byte, now_ms);
        return;
    }
    typed_.clear();
    keyboard_.feed(byte, typed_);
    for (const char c : typed_)
        decoder_.feed(static_cast<uint8_t>(c), now_ms);
}
