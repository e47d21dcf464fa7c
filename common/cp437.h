#pragma once
// Code page 437, the PC's character set: every byte is a glyph, the control bytes included
// (1 is a smiling face, 254 a small square). Files, the door's text and the configuration
// program's screen hold CP437 bytes; a terminal whose locale is UTF-8 is sent their Unicode form.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The Unicode code point of the glyph of a CP437 byte. Byte 0 is shown blank, as on the PC
// screen, and so reads as a space.
char32_t cp437_to_unicode(uint8_t byte);

// Appends the UTF-8 form of the glyph of a CP437 byte.
void append_cp437_utf8(std::string& out, uint8_t byte);

// Appends the UTF-8 form of a code point (one that is not a valid scalar value becomes U+FFFD).
void append_utf8(std::string& out, char32_t code_point);

// Appends what a UTF-8 terminal is sent for a stream of CP437 output: the bytes sent for what
// they do (NUL, BEL, BS, Tab, LF, CR, ESC) and printable ASCII, the whole of every escape
// sequence, go as they are; every other byte is a glyph and goes as its UTF-8 form, the control
// range included (shown as the PC shows it, never as SO or SI that would switch a terminal's
// character set). Each byte stays one character cell on the terminal.
void append_cp437_stream_utf8(std::string& out, std::string_view bytes);

// A text for a file that stores UTF-8 (a sysop's tag or tagline going into a UTF-8 message):
// each CP437 character above 127 in its UTF-8 form, every other byte as it is (control codes,
// Ctrl-A codes). A text that is UTF-8 already (is_multibyte_utf8) stays as it is.
std::string file_text_as_utf8(std::string_view text);

// The CP437 byte of a character a terminal sent in UTF-8, or none. ASCII (0-127) is itself;
// above it the 128 glyphs of bytes 128-255 are found. The glyphs that the PC shows for the control
// bytes (a smiling face for 1, and so on) are not mapped back, so that text pasted from elsewhere
// never turns into control codes.
std::optional<uint8_t> unicode_to_cp437(char32_t code_point);
