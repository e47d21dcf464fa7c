// The caller's character set: the door's CP437 sent as UTF-8 and UTF-8 typing read as CP437, and
// the question to the caller's terminal that finds out which it has.
#include "kit/charset_probe.h"
#include "kit/testing/scripted_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

ScriptedKitOptions remote_caller()
{
    ScriptedKitOptions options;
    options.local = false;
    return options;
}

std::vector<Key> keys_until_gone(Kit& kit)
{
    std::vector<Key> keys;
    for (Key key; kit_get_input(kit, key, kit_wait_forever, kit_input_no_control_synonyms);)
        keys.push_back(key);
    return keys;
}

std::vector<Key> characters(std::string_view text)
{
    std::vector<Key> keys;
    for (char c : text)
        keys.push_back(character_key(static_cast<uint8_t>(c)));
    return keys;
}

constexpr std::string_view question = "\r\xE2\xA0\xA0\x1b[6n\r\x1b[K";

// Glyphs go as UTF-8, one character each; escape sequences and the controls that do something go
// as they are.
TEST(CallerCharset, Cp437OutputGoesAsUtf8)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit_set_caller_charset(kit, CallerCharset::utf8);
    kit_set_cursor(kit, 2, 1);
    kit_put_string(kit, "\xC4\xC4 caf\x82 \xFA\x7F");
    kit_put_char(kit, 7);
    kit_put_char(kit, 1);
    kit_flush_output(kit);
    EXPECT_NE(caller.sent().find("\x1b[2H\xE2\x94\x80\xE2\x94\x80 caf\xC3\xA9 \xC2\xB7"
                                 "\xE2\x8C\x82\x07\xE2\x98\xBA"),
              std::string::npos);
    EXPECT_EQ(caller.character_at(2, 1), 0xC4) << "the model keeps CP437 cells";
    EXPECT_EQ(caller.cursor_column(), 12);
    // The whole screen, cleared for a window too small, gets its message in the same form.
    caller.clear_sent();
    kit_pause_output(kit, "\xC4");
    EXPECT_EQ(caller.sent(), "\x1b[0m\x1b[2J\x1b[H\xE2\x94\x80");
}

// Typing is read as UTF-8: characters become CP437 bytes or stand-ins, a key sequence decodes as
// ever, and a character the door cannot store rings the bell (once for what came together).
TEST(CallerCharset, Utf8TypingBecomesCp437Keys)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit_set_caller_charset(kit, CallerCharset::utf8);
    caller.feed("\xC3");
    caller.feed("\xA9\xE2\x80\x94\x1b[A");
    caller.feed("\xF0\x9F\x98\x80\xF0\x9F\x98\x80x");
    caller.feed("\xC3\xAC!"); // ì is CP437's 141, which the editor never takes as text
    std::vector<Key> expected = {character_key(0x82), character_key('-'), character_key('-'),
                                 Key::up, character_key('x'), character_key('!')};
    EXPECT_EQ(keys_until_gone(kit), expected);
    EXPECT_EQ(std::count(caller.sent().begin(), caller.sent().end(), '\x07'), 2);
}

// Raw input (an upload) reads the same, without bells.
TEST(CallerCharset, RawInputIsDecodedToo)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit_set_caller_charset(kit, CallerCharset::utf8);
    kit_set_raw_input(kit, true);
    caller.feed("\x1b[1m\xE2\x80\x9Cna\xC3\xAFve\xE2\x80\x9D\xF0\x9F\x98\x80");
    EXPECT_EQ(keys_until_gone(kit), characters("\x1b[1m\"na\x8bve\""));
    EXPECT_EQ(caller.sent().find('\x07'), std::string::npos);
}

// The terminal's answer decides, wherever it stands among what the caller types meanwhile; the
// typing is kept in order and read in the character set found.
TEST(CallerCharset, TheProbeReadsTheAnswerAndKeepsTheTyping)
{
    const struct {
        std::string answer;
        std::optional<CallerCharset> found;
    } cases[] = {
        {"\x1b[12;2R", CallerCharset::utf8},
        {"\x1b[1;3R", CallerCharset::utf8}, // the character drawn wide
        {"\x1b[12;4R", CallerCharset::cp437},
        {"\x1b[1;1R", CallerCharset::cp437}, // a terminal that drew nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.substr(1));
        ScriptedKit caller(remote_caller());
        Kit& kit = caller.kit();
        caller.clear_sent();
        caller.feed("a\xC3\xA9" + c.answer + "b");
        EXPECT_EQ(kit_probe_charset(kit, CallerCharset::cp437), c.found);
        EXPECT_EQ(caller.sent(), question);
        EXPECT_LT(caller.now_ms(), charset_answer_wait_ms);
        EXPECT_EQ(kit_caller_charset(kit), *c.found);
        const std::string typed = c.found == CallerCharset::utf8 ? "a\x82\x62" : "a\xC3\xA9\x62";
        EXPECT_EQ(keys_until_gone(kit), characters(typed));
    }
}

// No answer in time: the run goes on in the fallback, keys typed meanwhile are kept. The answer
// that comes late (even row 1's, which xterm's Shift-F3 looks like) is no key, but it counts: a
// character set it changes has the caller's whole screen sent again from the model.
TEST(CallerCharset, NoAnswerInTimeFallsBackAndALateAnswerStillCounts)
{
    for (const CallerCharset fallback : {CallerCharset::cp437, CallerCharset::utf8}) {
        SCOPED_TRACE(fallback == CallerCharset::utf8 ? "UTF-8 fallback" : "CP437 fallback");
        ScriptedKit caller(remote_caller());
        Kit& kit = caller.kit();
        kit_clear_screen(kit);
        kit_put_string(kit, "\xC4 rule");
        kit_flush_output(kit);
        caller.feed("x\xC3\xA9");
        caller.feed("\x1b[1;2R");
        caller.feed("y\x1b[1;2R");
        EXPECT_EQ(kit_probe_charset(kit, fallback), std::nullopt);
        EXPECT_LE(caller.now_ms(), charset_answer_wait_ms);
        EXPECT_EQ(kit_caller_charset(kit), fallback);
        caller.clear_sent();
        std::vector<Key> expected =
            characters(fallback == CallerCharset::utf8 ? "x\x82" : "x\xC3\xA9");
        expected.push_back(character_key('y'));
        expected.push_back(function_key(3, Key::shift)); // only one answer was asked for
        EXPECT_EQ(keys_until_gone(kit), expected);
        EXPECT_EQ(kit_caller_charset(kit), CallerCharset::utf8);
        const bool sent_again = caller.sent().find("\xE2\x94\x80 rule") != std::string::npos;
        EXPECT_EQ(sent_again, fallback == CallerCharset::cp437);
    }
}

// kit_init's choice: as given, or the probe, with the BBS's character type as the fallback for a
// door on standard I/O only.
TEST(CallerCharset, SettledAsGivenOrFoundOut)
{
    const struct {
        CharsetChoice choice;
        bool standard_io;
        const char* lc_ctype;
        CallerCharset settled;
        bool asked;
    } cases[] = {
        {CharsetChoice::utf8, true, "", CallerCharset::utf8, false},
        {CharsetChoice::cp437, true, "C.UTF-8", CallerCharset::cp437, false},
        {CharsetChoice::detect, true, "", CallerCharset::cp437, true},
        {CharsetChoice::detect, true, "en_US.UTF-8", CallerCharset::utf8, true},
        {CharsetChoice::detect, false, "en_US.UTF-8", CallerCharset::cp437, true},
    };
    const char* saved_all = std::getenv("LC_ALL");
    const char* saved_type = std::getenv("LC_CTYPE");
    const std::string keep_all = saved_all ? saved_all : "",
                      keep_type = saved_type ? saved_type : "";
    unsetenv("LC_ALL");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lc_ctype) + (c.standard_io ? " stdio" : " socket"));
        setenv("LC_CTYPE", c.lc_ctype, 1);
        ScriptedKit caller(remote_caller());
        Kit& kit = caller.kit();
        caller.pause(1000);
        caller.feed("z");
        caller.clear_sent();
        kit.door_control.charset_choice = c.choice;
        kit_settle_charset(kit, c.standard_io);
        EXPECT_EQ(kit_caller_charset(kit), c.settled);
        EXPECT_EQ(caller.sent() == question, c.asked);
    }
    saved_all ? setenv("LC_ALL", keep_all.c_str(), 1) : unsetenv("LC_ALL");
    saved_type ? setenv("LC_CTYPE", keep_type.c_str(), 1) : unsetenv("LC_CTYPE");
}

} // namespace
