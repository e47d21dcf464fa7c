/*
 * Pins down how typed setting texts become stored values. parse_number takes the leading number
 * and ignores what follows it, the accept functions return an empty optional for a value out of
 * range, and normalise_directory yields the path in its stored form.
 */
#include "config/value_entry.h"

#include <gtest/gtest.h>

TEST(ValueEntry, NumbersReadAsTheEntryReadsThem)
{
    // Text without digits gives 0, and numbers too large for a long stop at its limits instead of
    // wrapping.
    const struct {
        const char* text;
        long value;
    } cases[] = {
        {"120", 120}, {"120abc", 120}, {"  -7", -7}, {"+15", 15}, {"abc", 0}, {"", 0},
        {"-", 0},     {"1 2", 1},      {"99999999999999999999999", LONG_MAX},
        {"-99999999999999999999999", LONG_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_number(c.text), c.value) << c.text;
}

TEST(ValueEntry, RangesOfTheSettings)
{
    EXPECT_EQ(accept_security("1"), 1);
    EXPECT_EQ(accept_security("65535"), 65535);
    EXPECT_EQ(accept_security("0"), std::nullopt);
    EXPECT_EQ(accept_security("-1"), std::nullopt);
    // Cut to 16 bits, 70000 would become 4464 and pass, so the range has to be judged on the full
    // value.
    EXPECT_EQ(accept_security("70000"), std::nullopt);
    EXPECT_EQ(accept_security("65536"), std::nullopt);
    EXPECT_EQ(accept_lines("500"), 500);
    EXPECT_EQ(accept_lines("501"), std::nullopt);
    EXPECT_EQ(accept_lines("0"), std::nullopt);
    EXPECT_EQ(accept_lines("120abc"), 120);
    EXPECT_EQ(accept_minutes("0"), 0);
    EXPECT_EQ(accept_minutes("9999"), 9999);
    EXPECT_EQ(accept_minutes("10000"), std::nullopt);
    EXPECT_EQ(accept_minutes("-1"), std::nullopt);
}

TEST(ValueEntry, DirectoryGetsItsSlashAndKeepsItsCase)
{
    // The cases put the limit at 40 characters with the slash included, so 40 typed ones lose the
    // last to make room for it.
    const std::string forty(40, 'd');
    const struct {
        std::string typed;
        std::string stored;
    } cases[] = {
        {"/bbs/Edit", "/bbs/Edit/"},
        {"/bbs/edit/", "/bbs/edit/"},
        {"/bbs/edit  \t", "/bbs/edit/"},
        {"/bbs/caf\x82", "/bbs/caf/"},
        {"  ", ""},
        {"", ""},
        {"/", "/"},
        {forty, std::string(39, 'd') + "/"},
        {std::string(39, 'd'), std::string(39, 'd') + "/"},
        {" lead", " lead/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalise_directory(c.typed), c.stored) << c.typed;
}
