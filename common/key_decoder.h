#pragma once
// Turns the bytes a terminal sends into keys (common/key.h). It is a push parser: the owner feeds
// it every byte as it arrives and ticks it with the time, and takes the decoded keys out; it never
// reads anything itself. One table maps the sequences of every terminal family seen on BBSes
// (ANSI-BBS, VT100/xterm, PuTTY, rxvt, the Linux console, VT52, SCO and "doorway" NUL + scan code)
// onto the keys of the PC keyboard.
//
// A lone ESC becomes the ESC character once nothing has followed it for lone_escape_ms. A
// sequence that stays incomplete that long gives back its bytes as characters, so that a caller
// who types ESC and then a key loses nothing.

#include "common/key.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

struct KeyDecoderOptions {
    bool alt_letters = false;    // ESC + letter is Alt + letter (a local keyboard, not a caller)
    bool eight_bit_meta = false; // a letter with the eighth bit set is Alt + letter
    // The byte that is Backspace as well as BS: the local terminal's erase character (its
    // termios VERASE, DEL on most), or DEL for a remote caller, whose client sends it for
    // Backspace. -1 = none: DEL is then the Delete key.
    int erase_character = -1;
    // A caller's Enter may come as CR LF (a telnet client's new line, on the door's own telnet
    // socket or passed on by a BBS that leaves telnet to its doors' callers): an LF that arrives
    // with the CR before it, in the same read, is part of that Enter. An LF that comes by itself
    // stays Ctrl-J, the open-line key. (CR NUL, telnet's other Enter, is always one Enter: a NUL
    // is never a key.)
    bool cr_lf_is_enter = false;
    // Every byte is a character as it came, with no key sequences: a prepared text uploaded by the
    // caller keeps its ANSI codes and DEL bytes. NUL bytes are dropped (no text holds one).
    bool raw = false;
};

// The column of a cursor position report (ESC [ row ; column R, as terminals answer ESC [ 6 n),
// given the sequence after its ESC ("[12;2R"); none for any other sequence. Column 0 counts as 1.
std::optional<int> position_report_column(std::string_view sequence);

class KeyDecoder {
public:
    static constexpr int64_t lone_escape_ms = 250;

    explicit KeyDecoder(KeyDecoderOptions options = {}) : options_(options) {}

    void set_options(KeyDecoderOptions options) { options_ = options; }
    const KeyDecoderOptions& options() const { return options_; }
    // One byte that arrived at now_ms.
    void feed(uint8_t byte, int64_t now_ms);
    // The time has come to now_ms: an ESC or a sequence left waiting too long is given up.
    void tick(int64_t now_ms);
    // The next decoded key; false when there is none yet. An Alt key of the local keyboard also
    // gives the bytes it came as (ESC + the letter, or the letter with the eighth bit set) in
    // typed_as, for an owner that wants plain characters instead; typed_as is left empty for
    // every other key.
    bool next(Key& key, std::string* typed_as = nullptr);
    // Whether next would give a key now.
    bool has_key() const { return !keys_.empty(); }
    // When tick must be called at the latest for a waiting sequence; -1 when none waits.
    int64_t deadline() const;
    // Drops every waiting byte and decoded key.
    void clear();
    // A cursor position report (ESC [ row ; column R) asked for may still come: the next one is
    // dropped rather than taken for a key (xterm's Shift-F3 looks like row 1's report), and its
    // column kept for take_position_report.
    void expect_position_report() { ++reports_expected_; }
    // True, with its column, once for a report expected that came.
    bool take_position_report(int& column);

private:
    enum class Stage { idle, escape, csi, ss3, nul };

    void feed_idle(uint8_t byte);
    void feed_escape(uint8_t byte);
    void feed_csi(uint8_t byte);
    void feed_ss3(uint8_t byte);
    void feed_nul(uint8_t byte);
    void finish_sequence();
    void give_up_sequence();
    void emit(Key key);
    void emit_alt(uint8_t letter, const uint8_t* bytes, int length);
    void reset_sequence();

    // A decoded key waiting to be taken, with the bytes of an Alt key.
    struct Decoded {
        Key key;
        std::array<uint8_t, 2> typed_as{};
        int typed_length = 0;
    };

    KeyDecoderOptions options_;
    Stage stage_ = Stage::idle;
    std::array<uint8_t, 24> sequence_{}; // the bytes after ESC
    int sequence_length_ = 0;
    int64_t started_ms_ = 0;
    int64_t now_ms_ = 0;
    bool after_cr_ = false;
    int64_t cr_ms_ = 0; // when the last CR came
    std::deque<Decoded> keys_;
    int reports_expected_ = 0;
    int report_column_ = 0; // of the last report expected that came; 0 = none since taken
};
