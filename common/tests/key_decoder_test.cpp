/*
 * Pushes byte strings through KeyDecoder and compares the keys it hands out with the expected
 * ones. The table tests share one path: decode feeds a burst and drains the decoder, and describe
 * turns both key lists into text for the comparison. Tests about timing or leftover state drive
 * their own decoder. Time is a millisecond number passed to feed and tick, so no test sleeps or
 * depends on a real clock.
 */
#include "common/key_decoder.h"

#include "common/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

DecodedKey ch(int code)
{
    DecodedKey key;
    key.code = code;
    return key;
}

// The code of an extended key is the scan code alone, the high byte of a PC key word: 0x24 stands
// for 0x2400.
DecodedKey ext(int scan)
{
    DecodedKey key;
    key.extended = true;
    key.code = scan;
    return key;
}

// Text makes a failed comparison readable: ESC and then Alt-J print as "c27 x36 ". The fallback
// bytes are left out, so tests that care about them check those fields directly.
std::string describe(const std::vector<DecodedKey>& keys)
{
    std::string text;
    for (const auto& key : keys)
        text += (key.extended ? "x" : "c") + std::to_string(key.code) + " ";
    return text;
}

// Feeds the bytes as one burst at time 0, then lets the lone-ESC time pass.
std::vector<DecodedKey> decode(std::string_view bytes, KeyDecoderOptions options = {})
{
    KeyDecoder decoder(options);
    // Plain char may be signed, so the cast keeps a byte such as 0xFF at 255 instead of -1.
    for (char c : bytes)
        decoder.feed(static_cast<uint8_t>(c), 0);
    // Without this tick a trailing ESC or an unfinished sequence would stay pending and be absent
    // from the result.
    decoder.tick(KeyDecoder::lone_escape_ms);
    std::vector<DecodedKey> keys;
    DecodedKey key;
    while (decoder.next(key))
        keys.push_back(key);
    return keys;
}

struct Case {
    const char* name;
    // A std::string can hold NUL bytes, but a literal containing them needs its length given, or
    // it would end at the first NUL.
    std::string bytes;
    std::vector<DecodedKey> keys;
};

class KeyTable : public testing::TestWithParam<Case> {};

TEST_P(KeyTable, BytesGiveKeys)
{
    const Case& c = GetParam();
    EXPECT_EQ(describe(decode(c.bytes)), describe(c.keys)) << c.name;
}

// A hex escape takes in every hex digit that follows, which is why the VT52 literals are split
// before A and C. PuTTY's function key numbers have a gap: 15 gives 0x3F and 17 gives 0x40, so the
// scan code is not a fixed offset from the number. In the modifier cases 2 selects Shift, 3 Alt
// and 5 Ctrl, while 6, Shift with Ctrl, counts as Ctrl.
const Case key_cases[] = {
    {"ansi arrows",
     "\x1b[A\x1b[B\x1b[C\x1b[D",
     {ext(scan::up), ext(scan::down), ext(scan::right), ext(scan::left)}},
    {"application arrows", "\x1bOA\x1bOD", {ext(scan::up), ext(scan::left)}},
    {"vt52 arrows and pf keys",
     "\x1b"
     "A\x1b"
     "C\x1bP\x1bS",
     {ext(scan::up), ext(scan::right), ext(scan::f1), ext(scan::f1 + 3)}},
    {"home and end forms",
     "\x1b[H\x1b[1~\x1b[7~\x1bOH\x1b[F\x1b[K\x1b[4~\x1b[8~\x1bOF",
     {ext(scan::home), ext(scan::home), ext(scan::home), ext(scan::home), ext(scan::end),
      ext(scan::end), ext(scan::end), ext(scan::end), ext(scan::end)}},
    {"page keys",
     "\x1b[5~\x1b[6~\x1b[V\x1b[U\x1b[I\x1b[G",
     {ext(scan::page_up), ext(scan::page_down), ext(scan::page_up), ext(scan::page_down),
      ext(scan::page_up), ext(scan::page_down)}},
    {"insert and delete",
     "\x1b[2~\x1b[@\x1b[L\x1b[3~\x7f",
     {ext(scan::insert), ext(scan::insert), ext(scan::insert), ext(scan::del), ext(scan::del)}},
    {"backspace stays a character", "\x08", {ch(8)}},
    {"function keys xterm",
     "\x1bOP\x1bOQ\x1bOR\x1bOS",
     {ext(0x3B), ext(0x3C), ext(0x3D), ext(0x3E)}},
    {"function keys putty",
     "\x1b[11~\x1b[14~\x1b[15~\x1b[17~\x1b[21~",
     {ext(0x3B), ext(0x3E), ext(0x3F), ext(0x40), ext(0x44)}},
    {"function keys linux console", "\x1b[[A\x1b[[E", {ext(0x3B), ext(0x3F)}},
    {"function keys sco", "\x1b[M\x1b[T", {ext(0x3B), ext(0x42)}},
    {"modifiers on cursor keys take the final byte",
     "\x1b[1;5A\x1b[1;2D\x1b[5;5~\x1b[1;3H",
     {ext(scan::up), ext(scan::left), ext(scan::page_up), ext(scan::home)}},
    {"shift ctrl alt function keys",
     "\x1b[1;2P\x1b[15;5~\x1b[21;3~\x1b[1;6S\x1bO5Q\x1b[11^",
     {ext(scan::shift_f1), ext(scan::ctrl_f1 + 4), ext(scan::alt_f1 + 9), ext(scan::ctrl_f1 + 3),
      ext(scan::ctrl_f1 + 1), ext(scan::ctrl_f1)}},
    {"doorway mode",
     std::string("\0\x48\0\x3b\0\x53", 6),
     {ext(scan::up), ext(scan::f1), ext(scan::del)}},
    {"cr nul is enter alone", std::string("\r\0a", 3), {ch(13), ch('a')}},
    {"a nul before a letter is dropped alone", std::string("a\0bc\0\x71", 6),
     {ch('a'), ch('b'), ch('c'), ch('q')}},
    {"keypad application characters", "\x1bOM\x1bOq\x1bOk", {ch(13), ch('1'), ch('+')}},
    {"unknown sequences and reports are dropped",
     "\x1b[99~x\x1b[24;80Ry\x1b[?1;2cz",
     {ch('x'), ch('y'), ch('z')}},
    {"lone esc after the time", "\x1b", {ch(27)}},
    {"esc esc", "\x1b\x1b[A", {ch(27), ext(scan::up)}},
    {"esc then a letter loses nothing", "\x1bx", {ch(27), ch('x')}},
    {"an unfinished sequence gives its bytes back", "\x1b[1;", {ch(27), ch('['), ch('1'), ch(';')}},
    {"plain text and cp437", "ab\x82\xff", {ch('a'), ch('b'), ch(0x82), ch(0xFF)}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, KeyTable, testing::ValuesIn(key_cases));

// The limit is inclusive: an ESC fed at 1000 is still held at 1249 and released at 1250. The
// literal times rely on lone_escape_ms being 250. A deadline of -1 means that nothing is waiting.
TEST(KeyDecoder, LoneEscapeWaitsForItsTime)
{
    KeyDecoder decoder;
    DecodedKey key;
    decoder.feed(27, 1000);
    EXPECT_EQ(decoder.deadline(), 1000 + KeyDecoder::lone_escape_ms);
    decoder.tick(1249);
    EXPECT_FALSE(decoder.next(key));
    decoder.tick(1250);
    ASSERT_TRUE(decoder.next(key));
    EXPECT_EQ(key, ch(27));
    EXPECT_EQ(decoder.deadline(), -1);
}

// No tick runs here, so feed itself must notice that 300 is past the ESC's limit and release the
// ESC before it takes the new byte.
TEST(KeyDecoder, ByteAfterTheTimeStartsAfresh)
{
    KeyDecoder decoder;
    decoder.feed(27, 0);
    decoder.feed('[', 300); // too late to belong to the ESC
    decoder.feed('A', 300);
    std::vector<DecodedKey> keys;
    DecodedKey key;
    while (decoder.next(key))
        keys.push_back(key);
    EXPECT_EQ(describe(keys), describe({ch(27), ch('['), ch('A')}));
}

// The last byte comes 240 ms after the ESC, just inside the limit. The final ~ completes the key,
// so it is ready without a tick.
TEST(KeyDecoder, SequenceSplitAcrossFeedsWithinTheTime)
{
    KeyDecoder decoder;
    decoder.feed(27, 0);
    decoder.feed('[', 100);
    decoder.feed('2', 200);
    decoder.feed('~', 240);
    DecodedKey key;
    ASSERT_TRUE(decoder.next(key));
    EXPECT_EQ(key, ext(scan::insert));
    EXPECT_FALSE(decoder.next(key));
}

TEST(KeyDecoder, LocalAltLettersKeepWhatCame)
{
    // The literal is split because "\x1b1" would read as a single, longer hex escape.
    auto keys = decode("\x1bj\x1bJ\x1b[A\x1b"
                       "1",
                       KeyDecoderOptions{true, false});
    // The size is asserted, not merely expected, because the lines below index into the vector.
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys[0], ext(0x24)); // Alt-J, key word 0x2400
    EXPECT_EQ(keys[0].fallback_length, 2);
    EXPECT_EQ(keys[0].fallback[0], 27);
    EXPECT_EQ(keys[0].fallback[1], 'j');
    EXPECT_EQ(keys[1], ext(0x24));
    EXPECT_EQ(keys[2], ext(scan::up));
    EXPECT_EQ(keys[3], ch(27)); // ESC 1 is no Alt letter
    EXPECT_EQ(keys[4], ch('1'));
}

// 0xEA is 'j' (0x6A) with the top bit set, so with the second option on it means Alt-J, and the
// fallback holds that single byte. With default options it remains character 0xEA.
TEST(KeyDecoder, EightBitMetaOnlyWhenAsked)
{
    auto keys = decode("\xea", KeyDecoderOptions{true, true});
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], ext(0x24));
    EXPECT_EQ(keys[0].fallback[0], 0xEA);
    EXPECT_EQ(describe(decode("\xea")), describe({ch(0xEA)}));
}

// With 127 set as the erase character, both DEL and 0x08 come out as character 8.
TEST(KeyDecoder, LocalEraseCharacterIsBackspace)
{
    KeyDecoderOptions local{true, false};
    local.erase_character = 127;
    EXPECT_EQ(describe(decode("a\x7f\x08", local)), describe({ch('a'), ch(8), ch(8)}));
    // A caller's DEL stays the Delete key.
    EXPECT_EQ(describe(decode("a\x7f")), describe({ch('a'), ext(scan::del)}));
}

// Only the last key is pinned down: however the decoder disposes of the overlong run, it must be
// ready for normal input again by the 'q'.
TEST(KeyDecoder, EndlessSequenceIsDropped)
{
    std::string bytes = "\x1b[" + std::string(100, '1') + "~q";
    auto keys = decode(bytes);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back(), ch('q'));
}

// Covers both places a key can be: 'a' is already decoded and the ESC is still pending. The late
// tick would bring the ESC out if clear had left it behind.
TEST(KeyDecoder, ClearDropsEverything)
{
    KeyDecoder decoder;
    decoder.feed('a', 0);
    decoder.feed(27, 0);
    decoder.clear();
    decoder.tick(1000);
    DecodedKey key;
    EXPECT_FALSE(decoder.next(key));
}

// PC scan codes follow a key's place on the keyboard, not the alphabet. Case makes no difference,
// and 0 means that the character is no letter.
TEST(KeyDecoder, AltLetterScanCodes)
{
    EXPECT_EQ(alt_letter_scan('q'), 0x10);
    EXPECT_EQ(alt_letter_scan('J'), 0x24);
    EXPECT_EQ(alt_letter_scan('m'), 0x32);
    EXPECT_EQ(alt_letter_scan('1'), 0);
}

} // namespace

TEST(KeyDecoder, CrLfInOneReadIsOneEnterForACaller)
{
    KeyDecoderOptions caller;
    caller.cr_lf_is_enter = true;
    EXPECT_EQ(describe(decode("a\r\nb\r\n\n", caller)),
              describe({ch('a'), ch(13), ch('b'), ch(13), ch(10)}))
        << "only the LF right after a CR is swallowed";
    EXPECT_EQ(describe(decode("\r\n")), describe({ch(13), ch(10)})) << "not asked for";

    // Enter, then Ctrl-J typed later: two keys.
    KeyDecoder decoder(caller);
    // The gap of 120 ms is shorter than the lone-ESC time, so pairing an LF with its CR has to use
    // a tighter limit than that one.
    decoder.feed(13, 0);
    decoder.feed(10, 120);
    DecodedKey key;
    std::vector<DecodedKey> keys;
    while (decoder.next(key))
        keys.push_back(key);
    EXPECT_EQ(describe(keys), describe({ch(13), ch(10)}));
}
