/*
 * Turns keyboard bytes, fed one at a time, into CP437 text, and tells from the environment whether
 * the terminal speaks UTF-8. feed keeps an unfinished sequence in the object between calls, so the
 * bytes must arrive in order at the same instance. With the last continuation byte it calls
 * finish, which checks the code point and appends at most one byte.
 */
#include "common/utf8_keyboard.h"

#include "common/cp437.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace {

// The length of the sequence a byte starts; 1 for ASCII, 0 for a byte that starts none.
int sequence_length(uint8_t byte)
{
    if (byte < 0x80)
        return 1;
    if ((byte & 0xE0) == 0xC0)
        return 2;
    if ((byte & 0xF0) == 0xE0)
        return 3;
    if ((byte & 0xF8) == 0xF0)
        return 4;
    return 0;
}

bool name_says_utf8(const char* value)
{
    std::string lower;
    for (const char* c = value; *c != '\0'; ++c)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
    return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

} // namespace

void Utf8Keyboard::feed(uint8_t byte, std::string& out)
{
    if ((byte & 0xC0) == 0x80) {
        if (expected_ == 0)
            return; // a continuation byte with no start
        // Each continuation byte adds six low bits: for C3 A9 the start byte leaves 3, and 3 << 6
        // | 0x29 gives 0xE9.
        code_point_ = code_point_ << 6 | static_cast<char32_t>(byte & 0x3F);
        if (--expected_ == 0)
            finish(out);
        return;
    }
    expected_ = 0; // a sequence still open is cut short: dropped
    const int length = sequence_length(byte);
    if (length == 1)
        out.push_back(static_cast<char>(byte));
    if (length <= 1)
        return;
    length_ = length;
    expected_ = length - 1;
    code_point_ = static_cast<char32_t>(byte & (0x7F >> length));
}

void Utf8Keyboard::finish(std::string& out)
{
    // Indexed by the sequence length, 2 to 4 here; C0 80 decodes to 0, below 0x80, and is dropped
    // as overlong.
    static constexpr char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    const char32_t point = code_point_;
    if (point < smallest[length_] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return;
    if (const auto byte = unicode_to_cp437(point))
        out.push_back(static_cast<char>(*byte));
}

bool locale_is_utf8()
{
    const char* value = nullptr;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        value = std::getenv(name);
        if (value != nullptr && value[0] != '\0')
            break;
        // An empty variable counts as unset, so its pointer must not survive the loop when the
        // last one is empty.
        value = nullptr;
    }
    if (value == nullptr)
        return false;
    const locale_t locale = newlocale(LC_CTYPE_MASK, value, static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return name_says_utf8(value);
    const char* codeset = nl_langinfo_l(CODESET, locale);
    const bool utf8 = codeset != nullptr &&
                      (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    freelocale(locale);
    return utf8;
}
