#include "common/cp437.h"

#include <gtest/gtest.h>

TEST(Cp437, GlyphsOfKnownBytes)
{
    const struct {
        uint8_t byte;
        const char* utf8;
    } cases[] = {
        {0, " "},           {1, "\u263A"},  {26, "\u2192"}, {'A', "A"},   {127, "\u2302"},
        {128, "\u00C7"},    {176, "\u2591"}, {201, "\u2554"}, {225, "\u00DF"}, {249, "\u2219"},
        {250, "\u00B7"},    {254, "\u25A0"}, {255, "\u00A0"},
    };
    for (const auto& c : cases) {
        std::string out;
        append_cp437_utf8(out, c.byte);
        EXPECT_EQ(out, c.utf8) << "byte " << int(c.byte);
    }
}

TEST(Cp437, HighBytesMapBackAndControlGlyphsDoNot)
{
    // A full round trip also proves that no two high bytes share a glyph.
    for (int byte = 128; byte < 256; ++byte)
        EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<uint8_t>(byte))), byte);
    // Codes below 128 map to themselves, control codes included, so the smiley drawn for byte 1
    // has no way back.
    for (int byte = 0; byte < 128; ++byte)
        EXPECT_EQ(unicode_to_cp437(static_cast<char32_t>(byte)), byte);
    EXPECT_EQ(unicode_to_cp437(U'\u263A'), std::nullopt);
    EXPECT_EQ(unicode_to_cp437(U'\u20AC'), std::nullopt);
}

TEST(Cp437, Utf8Encoding)
{
    std::string out;
    append_utf8(out, U'\u00E9');
    append_utf8(out, U'\U0001F600');
    // A lone surrogate has no valid UTF-8 form, so U+FFFD is appended instead.
    append_utf8(out, 0xD800);
    EXPECT_EQ(out, "\u00E9\U0001F600\uFFFD");
}

// What goes to a terminal keeps every byte one cell: controls that act and escape sequences as
// they are, every glyph (the control range's and DEL's included) as UTF-8. What goes to a UTF-8
// file translates only the characters above 127, unless the text is UTF-8 already.
TEST(Cp437, StreamsAndFileTextsAsUtf8)
{
    std::string stream;
    append_cp437_stream_utf8(stream, std::string("\x1b[1;33m\xC4\x01\x0E\a\b\t\r\n\x7F\0", 17));
    EXPECT_EQ(stream, std::string("\x1b[1;33m\u2500\u263A\u266B\a\b\t\r\n\u2302\0", 25));

    EXPECT_EQ(file_text_as_utf8("--- caf\x82 \x01R\xDB\r\n"), "--- caf\u00E9 \x01R\u2588\r\n");
    EXPECT_EQ(file_text_as_utf8("--- caf\u00E9\r\n"), "--- caf\u00E9\r\n") << "UTF-8 already";
    EXPECT_EQ(file_text_as_utf8("plain"), "plain");
}
