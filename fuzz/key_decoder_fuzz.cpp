// Random key streams through the key decoder: every byte either feeds the decoder or, when it is
// marked, moves the clock on, so that lone-ESC timeouts land at every point of a sequence, or
// switches raw input (an upload) on or off in the middle of the stream. Every key that comes out
// is one the PC keyboard has: a character other than NUL, a named key without modifiers, a
// function key with at most one, or Alt + a lower-case letter, the only key that carries the bytes
// it came as. With bit 4 of the first byte the stream is a UTF-8 caller's: each byte goes through
// the UTF-8 decoder first, which gives at most three bytes for it, an ASCII byte as itself.
#include "common/key_decoder.h"
#include "common/utf8_decoder.h"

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
    const bool utf8 = (data[0] & 16) != 0;
    Utf8Decoder utf8_decoder;
    std::string typed;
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
        } else if (utf8) {
            typed.clear();
            const Utf8Decoder::Result result = utf8_decoder.feed(data[i], typed);
            // Nothing for a byte that waits or a character refused; an ASCII byte is itself,
            // even when it cuts a sequence short.
            const bool nothing = result == Utf8Decoder::Result::pending ||
                                 result == Utf8Decoder::Result::refused;
            if (typed.size() > 3 || (nothing && !typed.empty()) ||
                (data[i] < 0x80 && typed != std::string(1, static_cast<char>(data[i]))))
                std::abort();
            for (char c : typed)
                decoder.feed(static_cast<uint8_t>(c), now);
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
