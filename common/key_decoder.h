#pragma once
// Turns the bytes a caller's terminal sends into keys. It is a push parser: the owner feeds it
// every byte as it arrives and ticks it with the time, and takes the decoded keys out; it never
// reads anything itself. One table maps the sequences of every terminal family seen on BBSes
// (ANSI-BBS, VT100/xterm, PuTTY, rxvt, the Linux console, VT52, SCO and "doorway" NUL + scan code)
// onto PC keys.
//
// A lone ESC becomes the ESC character once nothing has followed it for lone_escape_ms. A
// sequence that stays incomplete that long gives back its bytes as characters, so that a caller
// who types ESC and then a key loses nothing.

#include <array>
#include <cstdint>
#include <deque>

struct DecodedKey {
    bool extended = false; // false: code is a character 0-255; true: code is a PC scan code
    int code = 0;
    // An Alt key decoded from the local keyboard (ESC + letter, or a letter with the eighth bit
    // set): the bytes that came, for the owner to use as plain characters when it does not want
    // the Alt key.
    std::array<uint8_t, 2> fallback{};
    int fallback_length = 0;
};

inline bool operator==(const DecodedKey& a, const DecodedKey& b)
{
    return a.extended == b.extended && a.code == b.code;
}

struct KeyDecoderOptions {
    bool alt_letters = false;    // ESC + letter is Alt + letter (a local keyboard, not a caller)
    bool eight_bit_meta = false; // a letter with the eighth bit set is Alt + letter
    // The local terminal's erase character (its termios VERASE, DEL on most): that key is
    // Backspace there, where a caller's DEL is the Delete key. -1 = none.
    int erase_character = -1;
    // A caller's Enter may come as CR LF (a telnet client's new line, passed on by a BBS that
    // leaves telnet to its doors' callers): an LF that arrives with the CR before it, in the same
    // read, is part of that Enter. An LF that comes by itself stays Ctrl-J, the open-line key.
    bool cr_lf_is_enter = false;
    // Every byte is a character as it came, with no key sequences: a prepared text uploaded by the
    // caller keeps its ANSI codes and DEL bytes. NUL bytes are dropped (no text holds one).
    bool raw = false;
};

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
    // The next decoded key; false when there is none yet.
    bool next(DecodedKey& key);
    bool has_key() const { return !keys_.empty(); }
    // When tick must be called at the latest for a waiting sequence; -1 when none waits.
    int64_t deadline() const;
    // Drops every waiting byte and decoded key.
    void clear();

private:
    enum class Stage { idle, escape, csi, ss3, nul };

    void feed_idle(uint8_t byte);
    void feed_escape(uint8_t byte);
    void feed_csi(uint8_t byte);
    void feed_ss3(uint8_t byte);
    void feed_nul(uint8_t byte);
    void finish_sequence();
    void give_up_sequence();
    void emit_character(int code);
    void emit_extended(int scan);
    void emit_alt(int scan, const uint8_t* bytes, int length);
    void reset_sequence();

    KeyDecoderOptions options_;
    Stage stage_ = Stage::idle;
    std::array<uint8_t, 24> sequence_{}; // the bytes after ESC
    int sequence_length_ = 0;
    int64_t started_ms_ = 0;
    int64_t now_ms_ = 0;
    bool after_cr_ = false;
    int64_t cr_ms_ = 0; // when the last CR came
    std::deque<DecodedKey> keys_;
};

// The PC scan code of Alt + a letter (either case), 0 for anything else.
int alt_letter_scan(uint8_t letter);
