// Random key streams through the key decoder: every byte either feeds the decoder or, when it is
// marked, moves the clock on, so that lone-ESC timeouts land at every point of a sequence, or
// switches raw input (an upload) on or off in the middle of the stream. Every key that comes out
// is one the PC keyboard has: a character other than NUL, a named key without modifiers, a
// function key with at most one, or Alt + a lower-case letter, the only key that carries the bytes
// it came as.
#include "common/key_decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool is_pc_key(Key key, const std::string& typed_as)
{
    if (key.is_character())
        return key.character != 0 && typed_as.empty();
    if (key.name == KeyName::character)
        return key.modifiers == Key::alt && key.character >= 'a' && key.character <= 'z' &&
               !typed_as.empty() && typed_as.size() <= 2;
    if (!typed_as.empty() || key.is_none())
        return false;
    if (key.function_number() != 0)
        return key.modifiers == 0 || key.modifiers == Key::shift || key.modifiers == Key::ctrl ||
               key.modifiers == Key::alt;
    return key.modifiers == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    KeyDecoderOptions options{(data[0] & 1) != 0, (data[0] & 2) != 0};
    options.cr_lf_is_enter = (data[0] & 4) != 0;
    options.raw = (data[0] & 8) != 0;
    KeyDecoder decoder(options);
    int64_t now = 0;
    Key key;
    std::string typed_as;
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0xFE && i + 1 < size) { // a pause of the next byte's length * 4 ms
            now += data[++i] * 4;
            decoder.tick(now);
        } else if (data[i] == 0xFD) {
            options.raw = !options.raw;
            decoder.set_options(options);
        } else {
            decoder.feed(data[i], now);
        }
        while (decoder.next(key, &typed_as))
            if (!is_pc_key(key, typed_as))
                std::abort();
    }
    decoder.tick(now + KeyDecoder::lone_escape_ms);
    while (decoder.next(key)) {
    }
    if (decoder.deadline() != -1)
        std::abort();
    return 0;
}
