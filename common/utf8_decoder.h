#pragma once
// What a UTF-8 terminal sends, taken as the CP437 the door and scrivcfg work in. Bytes below 0x80
// pass as they are (every key sequence and doorway code is made of them). A complete character
// becomes its CP437 byte; the typographic ones CP437 lacks (curly quotes, dashes, the ellipsis,
// the euro sign, the odd spaces) become their usual ASCII forms; any other character (an emoji,
// CJK, a letter CP437 has not) is refused. So is whatever is no UTF-8: a stray continuation byte,
// a sequence cut short by another byte, an overlong or out-of-range form, a surrogate, a byte
// that starts no sequence. Its bytes are no character the caller typed, and taken as CP437 they
// would put box-drawing letters into the text. A sequence may come split over several reads:
// the decoder keeps its place between them.

#include <cstdint>
#include <string>
#include <string_view>

class Utf8Decoder {
public:
    enum class Result {
        pending,   // part of a sequence: nothing yet
        taken,     // a character (or its stand-in) was appended
        refused,   // a character with no CP437 form: nothing appended
        malformed, // bytes that are no UTF-8: nothing appended
    };

    // Appends to out what the byte completes. A byte that cuts a sequence short makes that
    // sequence malformed and is then taken by itself (malformed wins as the result).
    Result feed(uint8_t byte, std::string& out);
    // Forgets a sequence begun (the caller's input is thrown away).
    void clear() { expected_ = 0; }

private:
    Result finish(std::string& out);

    char32_t code_point_ = 0;
    int length_ = 0;   // bytes of the sequence being put together
    int expected_ = 0; // continuation bytes still to come
};

// What the door stores for a character it was sent: its CP437 byte, or its ASCII stand-in;
// empty when it has neither. ASCII is itself. The glyphs the PC shows for the control bytes (a
// smiling face for 1, and so on) are not taken back, so that pasted text never turns into
// control codes; the no-break space becomes a plain space (CP437's 255 is the editor's own line
// break mark, and the telnet IAC byte).
std::string_view cp437_form(char32_t code_point);

// A whole text: each character as Utf8Decoder takes it, what is refused left out. The count of
// characters left out goes to *refused when given.
std::string utf8_to_cp437(std::string_view utf8, int* refused = nullptr);

// Whether a text holds UTF-8 beyond ASCII and nothing that is no UTF-8: text that a system
// writing UTF-8 made, rather than CP437 that happens to hold a few such byte pairs by chance
// (a CP437 text rarely passes: its letters above 127 seldom follow the UTF-8 pattern). A text cut
// at a size (cut_at_end) may end inside a character.
bool is_multibyte_utf8(std::string_view text, bool cut_at_end = false);
