#pragma once
// What an ASCII upload keeps of the controls it carries. The text is posted to every reader of
// the message base, so only what ANSI art needs is kept:
//   - CR, LF, Tab and Ctrl-A (the colour codes) of the C0 controls; every other C0 byte, and
//     DEL, is dropped;
//   - escape sequences for colour (SGR), cursor placement and motion (CUU, CUD, CUF, CUB, CNL,
//     CPL, CHA, CUP, HVP, VPA, save and restore, ESC 7 and ESC 8) and erasing (ED, EL), with
//     plain numeric parameters.
// Every other escape sequence is dropped whole: the control strings OSC, DCS, APC, PM and SOS
// with their content (up to ST; BEL also ends an OSC, and CAN or SUB any string, as terminals
// have it), CSI sequences with private parameters, intermediates or other finals (mode changes,
// reports that would make a reader's terminal answer), and the other escapes (a reset, character
// set switches).
//
// Bytes 128-159 stay: an upload is CP437 text, where they are letters and signs (Ç ü é ... É æ Æ
// ... ¢ £ ¥ ₧ ƒ), not the C1 forms of CSI, DCS or OSC, and a caller types them in the editor
// as well. A sequence that arrives split is held until it is complete; one still open when the
// upload ends is dropped.

#include <cstdint>
#include <string>
#include <string_view>

class UploadControlFilter {
public:
    // Appends to out what the byte completes that is kept.
    void feed(uint8_t byte, std::string& out);
    // The end of the upload: a sequence still held is dropped.
    void finish() { state_ = State::text; held_.clear(); }

private:
    enum class State {
        text,
        escape,              // after ESC
        escape_intermediate, // ESC and intermediates: dropped up to the final byte
        csi,                 // ESC [ and what followed, held in held_
        csi_dropped,         // a CSI too long to keep: dropped up to the final byte
        control_string,      // OSC, DCS, APC, PM or SOS content: dropped
        string_escape,       // ESC inside a control string: ST, or the start of a new escape
    };

    void feed_text(uint8_t byte, std::string& out);
    void feed_escape(uint8_t byte, std::string& out);
    void feed_csi(uint8_t byte, std::string& out);

    State state_ = State::text;
    bool osc_ = false; // the control string is an OSC, which BEL ends
    std::string held_; // the CSI sequence so far, from its "["
};

// The filter over a whole input, as it would arrive and end.
std::string filter_upload_controls(std::string_view input);
