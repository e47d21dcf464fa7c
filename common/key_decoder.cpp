#include "common/key_decoder.h"

#include "common/keys.h"

#include <string_view>

namespace {

struct SequenceKey {
    std::string_view sequence; // the bytes after ESC, in the normal form of normalise()
    bool extended;
    int code;
};

constexpr int scan_back_tab = 0x0F;
constexpr int scan_f11 = 0x85; // F11, F12 = 0x85, 0x86; Shift 0x87.., Ctrl 0x89.., Alt 0x8B..

// Every key sequence of every terminal family, after ESC. Modified forms (ESC[1;5A, ESC[15;2~,
// ESC O 5 P) are brought to these forms first and the modifier applied afterwards.
constexpr SequenceKey sequence_table[] = {
    // ANSI / VT100 / xterm cursor keys, normal and application mode; VT52.
    {"[A", true, scan::up},
    {"[B", true, scan::down},
    {"[C", true, scan::right},
    {"[D", true, scan::left},
    {"OA", true, scan::up},
    {"OB", true, scan::down},
    {"OC", true, scan::right},
    {"OD", true, scan::left},
    {"A", true, scan::up},
    {"B", true, scan::down},
    {"C", true, scan::right},
    {"D", true, scan::left},
    // Home and End: xterm, SyncTERM, ANSI-BBS (ESC[K is End from a caller), application mode.
    {"[H", true, scan::home},
    {"[F", true, scan::end},
    {"[K", true, scan::end},
    {"OH", true, scan::home},
    {"OF", true, scan::end},
    // ANSI-BBS page and insert keys; SCO's PgUp, PgDn and Insert.
    {"[V", true, scan::page_up},
    {"[U", true, scan::page_down},
    {"[@", true, scan::insert},
    {"[I", true, scan::page_up},
    {"[G", true, scan::page_down},
    {"[L", true, scan::insert},
    // SCO function keys F1-F8 (its F9 and F10 are ANSI-BBS PgDn and PgUp, which win).
    {"[M", true, scan::f1},
    {"[N", true, scan::f1 + 1},
    {"[O", true, scan::f1 + 2},
    {"[P", true, scan::f1 + 3},
    {"[Q", true, scan::f1 + 4},
    {"[R", true, scan::f1 + 5},
    {"[S", true, scan::f1 + 6},
    {"[T", true, scan::f1 + 7},
    {"[Z", true, scan_back_tab},
    // VT220-style keys: PuTTY, the Linux console, rxvt, xterm.
    {"[1~", true, scan::home},
    {"[2~", true, scan::insert},
    {"[3~", true, scan::del},
    {"[4~", true, scan::end},
    {"[5~", true, scan::page_up},
    {"[6~", true, scan::page_down},
    {"[7~", true, scan::home},
    {"[8~", true, scan::end},
    {"[11~", true, scan::f1},
    {"[12~", true, scan::f1 + 1},
    {"[13~", true, scan::f1 + 2},
    {"[14~", true, scan::f1 + 3},
    {"[15~", true, scan::f1 + 4},
    {"[17~", true, scan::f1 + 5},
    {"[18~", true, scan::f1 + 6},
    {"[19~", true, scan::f1 + 7},
    {"[20~", true, scan::f1 + 8},
    {"[21~", true, scan::f1 + 9},
    {"[23~", true, scan_f11},
    {"[24~", true, scan_f11 + 1},
    // F1-F4: xterm and SyncTERM (SS3), VT52 PF keys; the Linux console's F1-F5.
    {"OP", true, scan::f1},
    {"OQ", true, scan::f1 + 1},
    {"OR", true, scan::f1 + 2},
    {"OS", true, scan::f1 + 3},
    {"P", true, scan::f1},
    {"Q", true, scan::f1 + 1},
    {"R", true, scan::f1 + 2},
    {"S", true, scan::f1 + 3},
    {"[[A", true, scan::f1},
    {"[[B", true, scan::f1 + 1},
    {"[[C", true, scan::f1 + 2},
    {"[[D", true, scan::f1 + 3},
    {"[[E", true, scan::f1 + 4},
    // The numeric keypad in application mode gives its characters.
    {"OM", false, 13},
    {"Oj", false, '*'},
    {"Ok", false, '+'},
    {"Ol", false, ','},
    {"Om", false, '-'},
    {"On", false, '.'},
    {"Oo", false, '/'},
    {"Op", false, '0'},
    {"Oq", false, '1'},
    {"Or", false, '2'},
    {"Os", false, '3'},
    {"Ot", false, '4'},
    {"Ou", false, '5'},
    {"Ov", false, '6'},
    {"Ow", false, '7'},
    {"Ox", false, '8'},
    {"Oy", false, '9'},
};

const SequenceKey* find_sequence(std::string_view sequence)
{
    for (const auto& entry : sequence_table)
        if (entry.sequence == sequence)
            return &entry;
    return nullptr;
}

// xterm modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4). Only the function keys have PC codes
// of their own for the modified forms; every other key keeps its code.
int modified_scan(int scan, int modifier)
{
    if (modifier < 2)
        return scan;
    int bits = modifier - 1;
    bool ctrl = bits & 4, alt = bits & 2, shift = bits & 1;
    if (scan >= scan::f1 && scan <= scan::f1 + 9) {
        int index = scan - scan::f1;
        if (ctrl)
            return scan::ctrl_f1 + index;
        if (alt)
            return scan::alt_f1 + index;
        return shift ? scan::shift_f1 + index : scan;
    }
    if (scan == scan_f11 || scan == scan_f11 + 1) {
        int index = scan - scan_f11;
        if (ctrl)
            return scan_f11 + 4 + index;
        if (alt)
            return scan_f11 + 6 + index;
        return shift ? scan_f11 + 2 + index : scan;
    }
    return scan;
}

// The parameters of a control sequence: numbers separated by ";". False when it holds anything
// else (private markers such as "?" are not keys).
struct Parameters {
    int values[4] = {0, 0, 0, 0};
    int count = 0;
};

bool parse_parameters(std::string_view text, Parameters& parameters)
{
    if (text.empty())
        return true;
    int value = 0;
    for (char c : text) {
        if (c == ';') {
            if (parameters.count == 3)
                return false;
            parameters.values[parameters.count++] = value;
            value = 0;
        } else if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            if (value > 9999)
                return false;
        } else {
            return false;
        }
    }
    parameters.values[parameters.count++] = value;
    return true;
}

// ESC [ n ~ and ESC [ n ; m ~ (PuTTY, xterm, the Linux console); rxvt marks Ctrl with ^ and
// Shift with $.
const SequenceKey* vt220_key(const Parameters& parameters, char final, int& modifier)
{
    if (parameters.count < 1 || parameters.count > 2 || parameters.values[0] > 99)
        return nullptr;
    if (parameters.count == 2)
        modifier = parameters.values[1];
    if (final == '^')
        modifier = 5;
    if (final == '$')
        modifier = 2;
    int number = parameters.values[0];
    char text[5];
    int length = 0;
    text[length++] = '[';
    if (number >= 10)
        text[length++] = static_cast<char>('0' + number / 10);
    text[length++] = static_cast<char>('0' + number % 10);
    text[length++] = '~';
    return find_sequence(std::string_view(text, static_cast<size_t>(length)));
}

// A control sequence "[" parameters final, brought to a table form and a modifier. Returns the
// table entry or nullptr.
const SequenceKey* normalise_csi(std::string_view sequence, int& modifier)
{
    modifier = 1;
    if (sequence.size() == 3 && sequence[1] == '[')
        return find_sequence(sequence); // Linux console ESC[[A
    char final = sequence.back();
    Parameters parameters;
    if (!parse_parameters(sequence.substr(1, sequence.size() - 2), parameters))
        return nullptr;
    if (final == '~' || final == '^' || final == '$')
        return vt220_key(parameters, final, modifier);
    char letter[2] = {'[', final};
    if (parameters.count == 0)
        return find_sequence(std::string_view(letter, 2));
    // Cursor keys, Home and End with modifiers: take the final byte.
    if (std::string_view("ABCDHF").find(final) != std::string_view::npos)
        return find_sequence(std::string_view(letter, 2));
    // xterm's modified F1-F4: ESC[1;2P is Shift-F1, the SS3 key with a modifier.
    if (parameters.count == 2 && parameters.values[0] == 1) {
        modifier = parameters.values[1];
        char ss3[2] = {'O', final};
        return find_sequence(std::string_view(ss3, 2));
    }
    return nullptr; // a report or an unknown key: dropped
}

} // namespace

int alt_letter_scan(uint8_t letter)
{
    static constexpr std::string_view rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static constexpr int first_scan[] = {0x10, 0x1E, 0x2C};
    if (letter >= 'A' && letter <= 'Z')
        letter = static_cast<uint8_t>(letter - 'A' + 'a');
    for (int row = 0; row < 3; ++row) {
        auto at = rows[row].find(static_cast<char>(letter));
        if (at != std::string_view::npos)
            return first_scan[row] + static_cast<int>(at);
    }
    return 0;
}

void KeyDecoder::feed(uint8_t byte, int64_t now_ms)
{
    tick(now_ms);
    now_ms_ = now_ms;
    if (options_.raw && stage_ == Stage::idle) {
        if (byte != 0)
            emit_character(byte);
        return;
    }
    switch (stage_) {
    case Stage::idle: feed_idle(byte); break;
    case Stage::escape: feed_escape(byte); break;
    case Stage::csi: feed_csi(byte); break;
    case Stage::ss3: feed_ss3(byte); break;
    case Stage::nul: feed_nul(byte); break;
    }
}

void KeyDecoder::tick(int64_t now_ms)
{
    if (stage_ != Stage::idle && now_ms - started_ms_ >= lone_escape_ms)
        give_up_sequence();
}

bool KeyDecoder::next(DecodedKey& key)
{
    if (keys_.empty())
        return false;
    key = keys_.front();
    keys_.pop_front();
    return true;
}

int64_t KeyDecoder::deadline() const
{
    return stage_ == Stage::idle ? -1 : started_ms_ + lone_escape_ms;
}

void KeyDecoder::clear()
{
    reset_sequence();
    keys_.clear();
    after_cr_ = false;
}

void KeyDecoder::feed_idle(uint8_t byte)
{
    bool was_cr = after_cr_;
    after_cr_ = byte == 13;
    if (after_cr_)
        cr_ms_ = now_ms_;
    if (byte == 10 && was_cr && options_.cr_lf_is_enter && now_ms_ == cr_ms_)
        return;
    if (byte == 27) {
        stage_ = Stage::escape;
        started_ms_ = now_ms_;
        return;
    }
    if (byte == 0) {
        // CR NUL is how a telnet client sends Enter: the NUL is not the start of a doorway key.
        if (!was_cr) {
            stage_ = Stage::nul;
            started_ms_ = now_ms_;
        }
        return;
    }
    if (options_.erase_character >= 0 && byte == options_.erase_character) {
        emit_character(8);
        return;
    }
    if (byte == 127) {
        emit_extended(scan::del);
        return;
    }
    if (options_.eight_bit_meta && byte >= 0x80) {
        int scan = alt_letter_scan(static_cast<uint8_t>(byte & 0x7F));
        if (scan != 0) {
            emit_alt(scan, &byte, 1);
            return;
        }
    }
    emit_character(byte);
}

void KeyDecoder::feed_escape(uint8_t byte)
{
    if (byte == '[' || byte == 'O') {
        sequence_[0] = byte;
        sequence_length_ = 1;
        stage_ = byte == '[' ? Stage::csi : Stage::ss3;
        return;
    }
    char letter = static_cast<char>(byte);
    if (std::string_view("ABCDPQRS").find(letter) != std::string_view::npos) {
        const SequenceKey* entry = find_sequence(std::string_view(&letter, 1)); // VT52
        reset_sequence();
        emit_extended(entry->code);
        return;
    }
    if (options_.alt_letters && alt_letter_scan(byte) != 0) {
        uint8_t bytes[2] = {27, byte};
        reset_sequence();
        emit_alt(alt_letter_scan(byte), bytes, 2);
        return;
    }
    // ESC followed by anything else: the ESC is a key of its own and the byte starts afresh.
    reset_sequence();
    emit_character(27);
    feed_idle(byte);
}

void KeyDecoder::feed_csi(uint8_t byte)
{
    bool final = (byte >= 0x40 && byte <= 0x7E) || byte == '$';
    bool parameter = byte >= 0x20 && byte <= 0x3F && !final;
    if (sequence_length_ == 1 && byte == '[') { // the Linux console's ESC[[A
        sequence_[sequence_length_++] = byte;
        return;
    }
    bool console = sequence_length_ >= 2 && sequence_[1] == '[';
    bool full = sequence_length_ == static_cast<int>(sequence_.size());
    if (full || (!parameter && !final) || (console && !final)) {
        reset_sequence(); // broken or endless: dropped, the byte starts afresh
        feed_idle(byte);
        return;
    }
    sequence_[sequence_length_++] = byte;
    if (final)
        finish_sequence();
}

void KeyDecoder::feed_ss3(uint8_t byte)
{
    bool digit = byte >= '0' && byte <= '9';
    bool final = byte >= 0x40 && byte <= 0x7E;
    if ((digit && sequence_length_ > 1) || (!digit && !final)) {
        reset_sequence();
        feed_idle(byte);
        return;
    }
    sequence_[sequence_length_++] = byte;
    if (final)
        finish_sequence();
}

void KeyDecoder::feed_nul(uint8_t byte)
{
    reset_sequence();
    // Doorway mode: NUL + the scan code of a function, cursor or editing key (F1 to Del). Any
    // other byte drops the NUL and counts by itself, so a stray NUL never eats a typed letter.
    if (byte >= scan::f1 && byte <= scan::del) {
        emit_extended(byte);
        return;
    }
    feed_idle(byte);
}

void KeyDecoder::finish_sequence()
{
    std::string_view sequence(reinterpret_cast<const char*>(sequence_.data()),
                              static_cast<size_t>(sequence_length_));
    int modifier = 1;
    const SequenceKey* entry = nullptr;
    if (sequence[0] == '[') {
        entry = normalise_csi(sequence, modifier);
    } else if (sequence.size() == 3) { // ESC O 5 P: SS3 with a modifier digit
        modifier = sequence[1] - '0';
        char form[2] = {'O', sequence[2]};
        entry = find_sequence(std::string_view(form, 2));
    } else {
        entry = find_sequence(sequence);
    }
    reset_sequence();
    if (entry == nullptr)
        return;
    if (entry->extended)
        emit_extended(modified_scan(entry->code, modifier));
    else
        emit_character(entry->code);
}

void KeyDecoder::give_up_sequence()
{
    Stage stage = stage_;
    std::array<uint8_t, 24> bytes = sequence_;
    int length = sequence_length_;
    reset_sequence();
    if (stage == Stage::nul)
        return; // a lone NUL is no key
    emit_character(27);
    for (int i = 0; i < length; ++i)
        feed_idle(bytes[i]);
}

void KeyDecoder::emit_character(int code)
{
    DecodedKey key;
    key.code = code;
    keys_.push_back(key);
}

void KeyDecoder::emit_extended(int scan)
{
    DecodedKey key;
    key.extended = true;
    key.code = scan;
    keys_.push_back(key);
}

void KeyDecoder::emit_alt(int scan, const uint8_t* bytes, int length)
{
    DecodedKey key;
    key.extended = true;
    key.code = scan;
    for (int i = 0; i < length; ++i)
        key.fallback[i] = bytes[i];
    key.fallback_length = length;
    keys_.push_back(key);
}

void KeyDecoder::reset_sequence()
{
    stage_ = Stage::idle;
    sequence_length_ = 0;
}
