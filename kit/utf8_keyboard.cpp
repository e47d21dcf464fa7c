/*
 * Turns a stream of typed bytes into CP437, one byte per call. A lead byte opens a sequence,
 * continuation bytes fill code_point_, and the last one writes the result; raw_ keeps the bytes so
 * that a broken sequence can be given back unchanged.
 */
#include "kit/utf8_keyboard.h"

#include "common/cp437.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

void Utf8Keyboard::feed(uint8_t byte, std::string& out)
{
    if (expected_ > 0 && (byte & 0xC0) == 0x80) {
        code_point_ = (code_point_ << 6) | (byte & 0x3F);
        raw_[raw_length_++] = byte;
        if (--expected_ == 0) {
            // Without this reset the next flush would put out the raw bytes of a finished
            // sequence.
            raw_length_ = 0;
            if (auto cp437 = unicode_to_cp437(code_point_))
                out.push_back(static_cast<char>(*cp437));
        }
        return;
    }
    flush_raw(out); // an unfinished sequence: its bytes as they came
    int length = (byte & 0xE0) == 0xC0   ? 1
                 : (byte & 0xF0) == 0xE0 ? 2
                 : (byte & 0xF8) == 0xF0 ? 3
                                         : 0;
    // ASCII and stray continuation bytes both have length 0 and pass through.
    if (length == 0) {
        out.push_back(static_cast<char>(byte));
        return;
    }
    expected_ = length;
    // The mask keeps the lead byte's payload: C3 leaves 3, then A9 gives (3 << 6) | 0x29 = 0xE9.
    code_point_ = byte & (0x3F >> length);
    raw_[0] = byte;
    raw_length_ = 1;
}

void Utf8Keyboard::flush_raw(std::string& out)
{
    for (int i = 0; i < raw_length_; ++i)
        out.push_back(static_cast<char>(raw_[i]));
    raw_length_ = 0;
    expected_ = 0;
}

bool locale_is_utf8()
{
    const char* value = nullptr;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        value = std::getenv(name);
        if (value != nullptr && value[0] != '\0')
            break;
        // Forgets an empty value, so that an empty LANG at the end counts as unset.
        value = nullptr;
    }
    if (value == nullptr)
        return false;
    std::string lower;
    for (const char* c = value; *c; ++c)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
    return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}
