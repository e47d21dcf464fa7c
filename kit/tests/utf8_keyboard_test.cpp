/*
 * Checks the change from typed UTF-8 to CP437 and the choice of the locale variable that decides
 * on UTF-8.
 */
#include "kit/utf8_keyboard.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::string typed(const std::string& bytes)
{
    // A new keyboard for each text; bytes still pending at the end are not given out, so an
    // unfinished sequence yields nothing.
    Utf8Keyboard keyboard;
    std::string out;
    for (char c : bytes)
        keyboard.feed(static_cast<uint8_t>(c), out);
    return out;
}

TEST(Utf8Keyboard, TypedCharactersBecomeCp437)
{
    EXPECT_EQ(typed("abc"), "abc");
    EXPECT_EQ(typed("\xc3\xa9"), "\x82");       // é
    EXPECT_EQ(typed("\xe2\x96\x91x"), "\xb0x"); // light shade
    EXPECT_EQ(typed("\xe2\x82\xac!"), "!");     // the euro sign has no CP437 glyph
    EXPECT_EQ(typed("\xc3"
                    "a"),
              "\xc3"
              "a");               // broken: the bytes as they came
    EXPECT_EQ(typed("\xea"), ""); // waits for the rest
}

TEST(Utf8Keyboard, LocaleFromTheFirstVariableSet)
{
    const char* saved[3] = {std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")};
    // The texts are copied because setenv may invalidate what getenv returned; later, saved only
    // tells whether a variable was set.
    std::string keep[3];
    for (int i = 0; i < 3; ++i)
        keep[i] = saved[i] ? saved[i] : "";
    // An empty LC_ALL counts as unset, so LC_CTYPE decides; POSIX below then overrides it.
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
