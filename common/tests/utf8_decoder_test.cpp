#include "common/utf8_decoder.h"

#include "common/utf8_locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using Result = Utf8Decoder::Result;

// What the bytes become, fed one read at a time, and how many characters were left out.
struct Decoded {
    std::string text;
    int refused = 0;
};

Decoded typed(const std::vector<std::string>& reads)
{
    Utf8Decoder decoder;
    Decoded decoded;
    for (const std::string& read : reads)
        for (char c : read) {
            const Result result = decoder.feed(static_cast<uint8_t>(c), decoded.text);
            decoded.refused += result == Result::refused || result == Result::malformed;
        }
    return decoded;
}

TEST(Utf8Decoder, CharactersBecomeCp437)
{
    const struct {
        std::vector<std::string> reads;
        std::string text;
        int refused;
    } cases[] = {
        {{std::string("abc\x1b[A\x00H", 8)}, std::string("abc\x1b[A\x00H", 8), 0}, // keys, doorway
        {{"caf\xc3\xa9 \xc3\x9f\xc3\xbc"}, "caf\x82 \xe1\x81", 0},                 // é ß ü
        {{"\xe2\x96\x91x"}, "\xb0x", 0},                                           // light shade
        // Split over reads at every place.
        {{"\xc3", "\xa9"}, "\x82", 0},
        {{"\xe2", "\x94", "\x80"}, "\xc4", 0}, // ─
        {{"\xe2\x80", "\xa6"}, "...", 0},
        {{"\xea"}, "", 0}, // waits for the rest
        // Characters CP437 has no form for, nor a stand-in: refused, nothing stored.
        {{"\xf0\x9f\x98\x80z"}, "z", 1}, // an emoji
        {{"\xe4\xb8\xad"}, "", 1},       // CJK
        {{"\xe2\x98\xba"}, "", 1},       // the smiling face of control byte 1 is not taken back
        {{"\xc3\x80"}, "", 1},           // À, which CP437 lacks
        // What is no UTF-8, never taken as CP437 letters.
        {{"\xc3\x61"}, "a", 1},                // cut short by ASCII
        {{"\xe2\x96", "\xc3\xa9"}, "\x82", 1}, // cut short by the start of another
        {{"\xa9x"}, "x", 1},                   // a continuation byte with no start
        {{"\xc0\x80\xc1\xbfy"}, "y", 2},       // overlong forms of NUL and DEL
        {{"\xe0\x80\x80"}, "", 1},             // an overlong NUL in three bytes
        {{"\xed\xa0\x80"}, "", 1},             // a surrogate
        {{"\xf4\x90\x80\x80"}, "", 1},         // beyond U+10FFFF
        {{"\xf8\x88q"}, "q", 2},               // bytes that start nothing
        {{"\xff\xfe"}, "", 2},
    };
    for (const auto& c : cases) {
        const Decoded decoded = typed(c.reads);
        EXPECT_EQ(decoded.text, c.text) << c.reads[0];
        EXPECT_EQ(decoded.refused, c.refused) << c.reads[0];
    }
}

// Every typographic character CP437 lacks has its ASCII form; the no-break space, which CP437 has
// as byte 255, is a plain space.
TEST(Utf8Decoder, TypographicCharactersBecomeAscii)
{
    const struct {
        char32_t code_point;
        std::string_view ascii;
    } cases[] = {
        {U'\u2019', "'"},   {U'\u2018', "'"},  {U'\u201A', "'"},  {U'\u201B', "'"},
        {U'\u201C', "\""},  {U'\u201D', "\""}, {U'\u201E', "\""}, {U'\u201F', "\""},
        {U'\u2013', "-"},   {U'\u2014', "--"}, {U'\u2012', "-"},  {U'\u2015', "--"},
        {U'\u2010', "-"},   {U'\u2011', "-"},  {U'\u2212', "-"},  {U'\u2026', "..."},
        {U'\u20AC', "EUR"}, {U'\u00A0', " "},  {U'\u202F', " "},  {U'\u2002', " "},
        {U'\u2003', " "},   {U'\u2007', " "},  {U'\u2009', " "},  {U'\u2032', "'"},
        {U'\u2033', "\""},  {U'\u2022', "*"},  {U'\u2039', "<"},  {U'\u203A', ">"},
        {U'\u00B4', "'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cp437_form(c.code_point), c.ascii) << static_cast<uint32_t>(c.code_point);
    EXPECT_EQ(utf8_to_cp437("It\xe2\x80\x99s a \xe2\x80\x9cquoted\xe2\x80\x9d word \xe2\x80\x94 "
                            "\xe2\x80\xa6 5\xc2\xa0\xe2\x82\xac"),
              "It's a \"quoted\" word -- ... 5 EUR");
}

TEST(Utf8Decoder, WholeTexts)
{
    int refused = -1;
    EXPECT_EQ(utf8_to_cp437("na\xc3\xafve \xf0\x9f\x98\x80!\xc3", &refused), "na\x8bve !");
    EXPECT_EQ(refused, 2) << "the emoji, and the sequence the text cut short";

    EXPECT_TRUE(is_multibyte_utf8("caf\xc3\xa9"));
    EXPECT_TRUE(is_multibyte_utf8("\xf0\x9f\x98\x80")) << "UTF-8, though nothing CP437 can hold";
    EXPECT_FALSE(is_multibyte_utf8("plain ASCII"));
    EXPECT_FALSE(is_multibyte_utf8("caf\x82 \xc4\xc4\xc4")) << "CP437 letters and a rule";
    EXPECT_FALSE(is_multibyte_utf8("caf\xc3\xa9\x8d\r\n")) << "a soft return among UTF-8";
    EXPECT_FALSE(is_multibyte_utf8("cut \xc3"));
    EXPECT_TRUE(is_multibyte_utf8("caf\xc3\xa9 cut \xc3", true)) << "a text cut at a size";
}

TEST(Utf8Locale, LocaleFromTheFirstVariableSet)
{
    const char* saved[3] = {std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")};
    std::string keep[3];
    for (int i = 0; i < 3; ++i)
        keep[i] = saved[i] ? saved[i] : "";
    setenv("LC_ALL", "", 1);
    setenv("LC_CTYPE", "en_US.utf8", 1);
    setenv("LANG", "C", 1);
    EXPECT_TRUE(locale_is_utf8());
    setenv("LC_ALL", "POSIX", 1);
    EXPECT_FALSE(locale_is_utf8());
    const char* names[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (int i = 0; i < 3; ++i) {
        if (saved[i])
            setenv(names[i], keep[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

} // namespace
