/*
 * Checks how a KeyDecoder turns the raw bytes of a terminal into keys. Bytes go in through feed
 * with a time in milliseconds, tick moves the time on without a byte, and next hands out finished
 * keys until it returns false. Most cases go through decode, which sends everything as one burst;
 * the tests about timing drive the decoder by hand. Key lists are mostly compared as text, so a
 * failed check prints the keys themselves.
 */
#include "common/key_decoder.h"

#include "common/tests/key_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes an int so that letters and byte values up to 0xFF can both stand in the expected lists.
Key ch(int code)
{
    return character_key(static_cast<uint8_t>(code));
}

std::string describe(const std::vector<Key>& keys)
{
    std::string text;
    for (const auto& key : keys)
        text += key_text(key) + " ";
    return text;
}

// Feeds the bytes as one burst at time 0, then lets the lone-ESC time pass.
std::vector<Key> decode(std::string_view bytes, KeyDecoderOptions options = {})
{
    KeyDecoder decoder(options);
    // Where char is signed, the byte 0xFF arrives here as -1; the cast makes it 255 again.
    for (char c : bytes)
        decoder.feed(static_cast<uint8_t>(c), 0);
    // Without this tick an ESC at the end of the bytes, or an unfinished sequence, would still be
    // held back when the keys are collected.
    decoder.tick(KeyDecoder::lone_escape_ms);
    std::vector<Key> keys;
    Key key;
    while (decoder.next(key))
        keys.push_back(key);
    return keys;
}

struct Case {
    const char* name;
    // A std::string, not a C string, because some rows contain NUL bytes and must carry their
    // length.
    std::string bytes;
    std::vector<Key> keys;
};

class KeyTable : public testing::TestWithParam<Case> {};

TEST_P(KeyTable, BytesGiveKeys)
{
    const Case& c = GetParam();
    EXPECT_EQ(describe(decode(c.bytes)), describe(c.keys)) << c.name;
}

// Rows with a NUL give the length explicitly, or the string would end there. A literal is split
// where a letter that is also a hex digit follows \x1b, since the escape would swallow it. Cursor
// and page keys lose their modifier (ESC [1;5A is plain up), while function keys keep it: in ESC
// [21;3~ the 21 is F10 and the 3 is Alt. A 6, as in ESC [1;6S, counts as Ctrl.
const Case key_cases[] = {
    {"ansi arrows",
     "\x1b[A\x1b[B\x1b[C\x1b[D",
     {Key::up, Key::down, Key::right, Key::left}},
    {"application arrows", "\x1bOA\x1bOD", {Key::up, Key::left}},
    {"vt52 arrows and pf keys",
     "\x1b"
     "A\x1b"
     "C\x1bP\x1bS",
     {Key::up, Key::right, function_key(1), function_key(4)}},
    {"home and end forms",
     "\x1b[H\x1b[1~\x1b[7~\x1bOH\x1b[F\x1b[K\x1b[4~\x1b[8~\x1bOF",
     {Key::home, Key::home, Key::home, Key::home, Key::end,
      Key::end, Key::end, Key::end, Key::end}},
    {"page keys",
     "\x1b[5~\x1b[6~\x1b[V\x1b[U\x1b[I\x1b[G",
     {Key::page_up, Key::page_down, Key::page_up, Key::page_down,
      Key::page_up, Key::page_down}},
    {"insert and delete",
     "\x1b[2~\x1b[@\x1b[L\x1b[3~\x7f",
     {Key::insert, Key::insert, Key::insert, Key::del, Key::del}},
    {"backspace stays a character", "\x08", {ch(8)}},
    {"function keys xterm",
     "\x1bOP\x1bOQ\x1bOR\x1bOS",
     {function_key(1), function_key(2), function_key(3), function_key(4)}},
    {"function keys putty",
     "\x1b[11~\x1b[14~\x1b[15~\x1b[17~\x1b[21~",
     {function_key(1), function_key(4), function_key(5), function_key(6), function_key(10)}},
    {"function keys linux console", "\x1b[[A\x1b[[E", {function_key(1), function_key(5)}},
    {"function keys sco", "\x1b[M\x1b[T", {function_key(1), function_key(8)}},
    {"modifiers on cursor keys take the final byte",
     "\x1b[1;5A\x1b[1;2D\x1b[5;5~\x1b[1;3H",
     {Key::up, Key::left, Key::page_up, Key::home}},
    {"shift ctrl alt function keys",
     "\x1b[1;2P\x1b[15;5~\x1b[21;3~\x1b[1;6S\x1bO5Q\x1b[11^",
     {function_key(1, Key::shift), function_key(5, Key::ctrl), function_key(10, Key::alt),
      function_key(4, Key::ctrl), function_key(2, Key::ctrl), function_key(1, Key::ctrl)}},
    {"f11 f12 and back tab",
     "\x1b[23~\x1b[24;2~\x1b[23;3~\x1b[Z",
     {function_key(11), function_key(12, Key::shift), function_key(11, Key::alt), Key::back_tab}},
    {"doorway mode, the grey minus taken as no key",
     std::string("\0\x48\0\x3b\0\x53\0\x4a", 8),
     {Key::up, function_key(1), Key::del}},
    {"cr nul is enter alone", std::string("\r\0a", 3), {ch(13), ch('a')}},
    {"a nul before a letter is dropped alone", std::string("a\0bc\0\x71", 6),
     {ch('a'), ch('b'), ch('c'), ch('q')}},
    {"keypad application characters", "\x1bOM\x1bOq\x1bOk", {ch(13), ch('1'), ch('+')}},
    {"unknown sequences and reports are dropped",
     "\x1b[99~x\x1b[24;80Ry\x1b[?1;2cz",
     {ch('x'), ch('y'), ch('z')}},
    {"lone esc after the time", "\x1b", {ch(27)}},
    {"esc esc", "\x1b\x1b[A", {ch(27), Key::up}},
    {"esc then a letter loses nothing", "\x1bx", {ch(27), ch('x')}},
    {"an unfinished sequence gives its bytes back", "\x1b[1;", {ch(27), ch('['), ch('1'), ch(';')}},
    {"plain text and cp437", "ab\x82\xff", {ch('a'), ch('b'), ch(0x82), ch(0xFF)}},
};

// Each row runs as a test of its own, numbered by its place in the table; the row's name shows
// only in the failure message.
INSTANTIATE_TEST_SUITE_P(Sequences, KeyTable, testing::ValuesIn(key_cases));

// The ESC fed at 1000 is still held at 1249 and comes out at 1250, so this pins the wait to 250
// ms. Once nothing is pending, the deadline is -1.
TEST(KeyDecoder, LoneEscapeWaitsForItsTime)
{
    KeyDecoder decoder;
    Key key;
    decoder.feed(27, 1000);
    EXPECT_EQ(decoder.deadline(), 1000 + KeyDecoder::lone_escape_ms);
    decoder.tick(1249);
    EXPECT_FALSE(decoder.next(key));
    decoder.tick(1250);
    ASSERT_TRUE(decoder.next(key));
    EXPECT_EQ(key, ch(27));
    EXPECT_EQ(decoder.deadline(), -1);
}

TEST(KeyDecoder, ByteAfterTheTimeStartsAfresh)
{
    KeyDecoder decoder;
    decoder.feed(27, 0);
    // No tick comes between, so feed itself has to notice that the time has run out and release
    // the ESC before taking this byte.
    decoder.feed('[', 300); // too late to belong to the ESC
    decoder.feed('A', 300);
    std::vector<Key> keys;
    Key key;
    while (decoder.next(key))
        keys.push_back(key);
    EXPECT_EQ(describe(keys), describe({ch(27), ch('['), ch('A')}));
}

TEST(KeyDecoder, SequenceSplitAcrossFeedsWithinTheTime)
{
    KeyDecoder decoder;
    decoder.feed(27, 0);
    decoder.feed('[', 100);
    decoder.feed('2', 200);
    // At 240 the last byte is within 250 ms even when counted from the ESC.
    decoder.feed('~', 240);
    Key key;
    ASSERT_TRUE(decoder.next(key));
    EXPECT_EQ(key, Key::insert);
    EXPECT_FALSE(decoder.next(key));
}

// Keys with the bytes they came as, from one burst.
using TypedKeys = std::vector<std::pair<Key, std::string>>;

TypedKeys decode_typed(std::string_view bytes, KeyDecoderOptions options)
{
    KeyDecoder decoder(options);
    for (char c : bytes)
        decoder.feed(static_cast<uint8_t>(c), 0);
    decoder.tick(KeyDecoder::lone_escape_ms);
    TypedKeys keys;
    Key key;
    // Starts with a marker so that a key without recorded bytes passes only if next overwrites it
    // with an empty string.
    std::string typed_as = "left over";
    while (decoder.next(key, &typed_as))
        keys.emplace_back(key, typed_as);
    return keys;
}

TEST(KeyDecoder, LocalAltLettersKeepWhatCame)
{
    // The 1 stands in a literal of its own because \x1b1 would be read as a single hex escape.
    const auto keys = decode_typed("\x1bj\x1bJ\x1b[A\x1b"
                                   "1",
                                   KeyDecoderOptions{true, false});
    const TypedKeys expected = {
        {alt_key('j'), "\x1bj"}, {alt_key('j'), "\x1bJ"}, {Key::up, ""},
        {Key::escape, ""}, // ESC 1 is no Alt letter
        {ch('1'), ""},
    };
    EXPECT_EQ(keys, expected);
}

TEST(KeyDecoder, EightBitMetaOnlyWhenAsked)
{
    // 0xEA is 0x6A, the letter j, with the top bit set. With default options the same byte stays a
    // character.
    const auto keys = decode_typed("\xea", KeyDecoderOptions{true, true});
    const TypedKeys expected = {{alt_key('j'), "\xea"}};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(describe(decode("\xea")), describe({ch(0xEA)}));
}

TEST(KeyDecoder, LocalEraseCharacterIsBackspace)
{
    KeyDecoderOptions local{true, false};
    local.erase_character = 127;
    // Both DEL, the erase character here, and a real 0x08 arrive as character 8.
    EXPECT_EQ(describe(decode("a\x7f\x08", local)), describe({ch('a'), ch(8), ch(8)}));
    // Without an erase character (-DELISDEL for a caller) DEL is the Delete key.
    EXPECT_EQ(describe(decode("a\x7f")), describe({ch('a'), Key::del}));
}

TEST(KeyDecoder, EndlessSequenceIsDropped)
{
    std::string bytes = "\x1b[" + std::string(100, '1') + "~q";
    auto keys = decode(bytes);
    // Stops the test here if no key came, as back() on an empty vector is undefined. What the long
    // sequence itself yields is left open; only the q after it must come through.
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back(), ch('q'));
}

TEST(KeyDecoder, ClearDropsEverything)
{
    KeyDecoder decoder;
    decoder.feed('a', 0);
    decoder.feed(27, 0);
    decoder.clear();
    // Well past the 250 ms, so an ESC that survived clear would come out now, as would the
    // finished 'a'.
    decoder.tick(1000);
    Key key;
    EXPECT_FALSE(decoder.next(key));
}

} // namespace

TEST(KeyDecoder, CrLfInOneReadIsOneEnterForACaller)
{
    KeyDecoderOptions caller;
    caller.cr_lf_is_enter = true;
    // The last LF follows another LF, not a CR, so it stays a key.
    EXPECT_EQ(describe(decode("a\r\nb\r\n\n", caller)),
              describe({ch('a'), ch(13), ch('b'), ch(13), ch(10)}))
        << "only the LF right after a CR is swallowed";
    EXPECT_EQ(describe(decode("\r\n")), describe({ch(13), ch(10)})) << "not asked for";

    // Enter, then Ctrl-J typed later: two keys.
    KeyDecoder decoder(caller);
    decoder.feed(13, 0);
    // The same two bytes as in a burst, but 120 ms apart, so the LF is kept.
    decoder.feed(10, 120);
    Key key;
    std::vector<Key> keys;
    while (decoder.next(key))
        keys.push_back(key);
    EXPECT_EQ(describe(keys), describe({ch(13), ch(10)}));
}
