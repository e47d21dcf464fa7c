#include "common/utf8_keyboard.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::string typed(const std::string& bytes)
{
    Utf8Keyboard keyboard;
    std::string out;
    for (char c : bytes)
        keyboard.feed(static_cast<uint8_t>(c), out);
    return out;
}

TEST(Utf8Keyboard, TypedCharactersBecomeCp437)
{
    const struct {
        std::string bytes;
        std::string typed;
    } cases[] = {
        {"abc\x1b[A", "abc\x1b[A"},       // ASCII and key sequences pass
        {"\xc3\xa9", "\x82"},             // é
        {"\xe2\x96\x91x", "\xb0x"},       // light shade
        {"\xe2\x82\xac!", "!"},           // the euro sign has no CP437 glyph
        {"\xf0\x9f\x98\x80z", "z"},       // nor has an emoji
        {"\xea", ""},                     // waits for the rest
        // What is no UTF-8 is dropped, never taken as CP437 letters.
        {"\xc3" "a", "a"},                // cut short by ASCII
        {"\xe2\x96\xc3\xa9", "\x82"},     // cut short by the start of another
        {"\xa9x", "x"},                   // a continuation byte with no start
        {"\xc0\x80\xc1\xbfy", "y"},       // overlong forms of NUL and DEL
        {"\xe0\x80\x80\xed\xa0\x80", ""}, // an overlong NUL, a surrogate
        {"\xf8\x88\x80\x80\x80q", "q"},   // bytes that start nothing
        {"\xff\xfe", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(typed(c.bytes), c.typed) << c.bytes;
}

TEST(Utf8Keyboard, LocaleFromTheFirstVariableSet)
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
