/*
 * Runs byte strings through UploadControlFilter and compares the output with what an upload may
 * store. The table goes through filter_upload_controls(), which feeds a fresh filter byte by byte
 * and then finishes it, so a row can also cover a sequence left open at its end. The second test
 * calls feed() and finish() itself, because it needs one filter that gets more input after
 * finish().
 */
#include "door/commands/upload_filter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UploadControlFilter, KeepsArtDropsControlStringsAndStrayControls)
{
    // A literal is split after a hex escape when the next character is a hex digit: "\x01c" would
    // be read as one escape, not as Ctrl-A and c.
    const struct {
        const char* name;
        std::string input;
        std::string kept;
    } cases[] = {
        {"colour, cursor and erase",
         "\x1b[1;31mRed\x1b[0m\x1b[2J\x1b[10;20H\x1b[3A\x1b[s\x1b[u\x1b[K\x1b[38:5:9m\x1b""7\x1b""8",
         "\x1b[1;31mRed\x1b[0m\x1b[2J\x1b[10;20H\x1b[3A\x1b[s\x1b[u\x1b[K\x1b[38:5:9m\x1b""7\x1b""8"},
        {"kept controls", "a\tb\x01" "c\r\nd", "a\tb\x01" "c\r\nd"},
        {"stray C0", "S\x0eO\x0f" "F\x0c" "B\x07" "E\x05" "C\x18V\x0b\x1c\x1f\x02.", "SOFBECV."},
        {"OSC 52 ended by BEL", "a\x1b]52;c;SGVsbG8=\x07" "b", "ab"},
        {"OSC ended by ST", "a\x1b]0;title\x1b\\b", "ab"},
        {"DCS", "a\x1bP1$qm\x1b\\b", "ab"},
        {"BEL does not end a DCS", "a\x1bPq\x07still\x1b\\b", "ab"},
        {"APC, PM, SOS", "a\x1b_x\x1b\\\x1b^y\x1b\\\x1bXz\x1b\\b", "ab"},
        {"CAN ends a string", "a\x1b]0;t\x18" "b", "ab"},
        {"ESC in a string starts a new sequence", "a\x1b]0;t\x1b[1mb", "a\x1b[1mb"},
        {"reports and modes", "\x1b[6n\x1b[c\x1b[?1049h\x1b[>0c\x1b[21t\x1b[4l\x1b[?25l.", "."},
        {"intermediates", "\x1b[1 q\x1b[!p.", "."},
        {"other escapes", "\x1b" "c\x1b(0\x1b#8\x1bM.", "."},
        {"a control cuts a CSI short", "\x1b[3\nx", "\nx"},
        {"a doubled ESC", "\x1b\x1b[m", "\x1b[m"},
        {"a CSI too long to be art", "\x1b[" + std::string(100, '1') + "mX", "X"},
        {"unfinished at the end", "ok\x1b[1;3", "ok"},
        {"a lone ESC at the end", "ok\x1b", "ok"},
        // CP437 letters and signs, not C1 controls.
        {"bytes 128-159", "\x9b" "6n\x9d" "52;c;x\x9c\x90\x98\x9e\x9f", "\x9b" "6n\x9d" "52;c;x\x9c\x90\x98\x9e\x9f"},
        {"DEL dropped, 255 kept", "a\x7f\xff\x1b[3\x7fm", "a\xffm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filter_upload_controls(c.input), c.kept) << c.name;
}

TEST(UploadControlFilter, ASequenceHeldAtTheEndIsDroppedAndTheNextStartsClean)
{
    UploadControlFilter filter;
    std::string out;
    for (char byte : std::string("a\x1b]52;c;"))
        filter.feed(static_cast<uint8_t>(byte), out);
    // The OSC is still open here. Without this call the b would be dropped as string content and
    // the next ESC would end the string, leaving "a\x1b[m".
    filter.finish();
    for (char byte : std::string("b\x1b[m"))
        filter.feed(static_cast<uint8_t>(byte), out);
    EXPECT_EQ(out, "ab\x1b[m");
}

} // namespace
