#include "common/key_decoder.h"

#include "common/pc_key_codes.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

struct SequenceKey {
    std::string_view sequence; // the bytes after ESC, in the normal form of normalise()
    Key key;
};

constexpr Key f(int number) { return function_key(number); }
constexpr Key c(char character) { return character_key(static_cast<uint8_t>(character)); }

// Every key sequence of every terminal family, after ESC. Modified forms (ESC[1;5A, ESC[15;2~,
// ESC O 5 P) are brought to these forms first and the modifier applied afterwards.
constexpr SequenceKey sequence_table[] = {
    // ANSI / VT100 / xterm cursor keys, normal and application mode; VT52.
    {"[A", Key::up},
    {"[B", Key::down},
    {"[C", Key::right},
    {"[D", Key::left},
    {"OA", Key::up},
    {"OB", Key::down},
    {"OC", Key::right},
    {"OD", Key::left},
    {"A", Key::up},
    {"B", Key::down},
    {"C", Key::right},
    {"D", Key::left},
    // Home and End: xterm, SyncTERM, ANSI-BBS (ESC[K is End from a caller), application mode.
    {"[H", Key::home},
    {"[F", Key::end},
    {"[K", Key::end},
    {"OH", Key::home},
    {"OF", Key::end},
    // ANSI-BBS page and insert keys; SCO's PgUp, PgDn and Insert.
    {"[V", Key::page_up},
    {"[U", Key::page_down},
    {"[@", Key::insert},
    {"[I", Key::page_up},
    {"[G", Key::page_down},
    {"[L", Key::insert},
    // SCO function keys F1-F8 (its F9 and F10 are ANSI-BBS PgDn and PgUp, which win).
    {"[M", f(1)},
    {"[N", f(2)},
    {"[O", f(3)},
    {"[P", f(4)},
    {"[Q", f(5)},
    {"[R", f(6)},
    {"[S", f(7)},
    {"[T", f(8)},
    {"[Z", Key::back_tab},
    // VT220-style keys: PuTTY, the Linux console, rxvt, xterm.
    {"[1~", Key::home},
    {"[2~", Key::insert},
    {"[3~", Key::del},
    {"[4~", Key::end},
    {"[5~", Key::page_up},
    {"[6~", Key::page_down},
    {"[7~", Key::home},
    {"[8~", Key::end},
    {"[11~", f(1)},
    {"[12~", f(2)},
    {"[13~", f(3)},
    {"[14~", f(4)},
    {"[15~", f(5)},
    {"[17~", f(6)},
    {"[18~", f(7)},
    {"[19~", f(8)},
    {"[20~", f(9)},
    {"[21~", f(10)},
    {"[23~", f(11)},
    {"[24~", f(12)},
    // F1-F4: xterm and SyncTERM (SS3), VT52 PF keys; the Linux console's F1-F5.
    {"OP", f(1)},
    {"OQ", f(2)},
    {"OR", f(3)},
    {"OS", f(4)},
    {"P", f(1)},
    {"Q", f(2)},
    {"R", f(3)},
    {"S", f(4)},
    {"[[A", f(1)},
    {"[[B", f(2)},
    {"[[C", f(3)},
    {"[[D", f(4)},
    {"[[E", f(5)},
    // The numeric keypad in application mode gives its characters.
    {"OM", Key::enter},
    {"Oj", c('*')},
    {"Ok", c('+')},
    {"Ol", c(',')},
    {"Om", c('-')},
    {"On", c('.')},
    {"Oo", c('/')},
    {"Op", c('0')},
    {"Oq", c('1')},
    {"Or", c('2')},
    {"Os", c('3')},
    {"Ot", c('4')},
    {"Ou", c('5')},
    {"Ov", c('6')},
    {"Ow", c('7')},
    {"Ox", c('8')},
    {"Oy", c('9')},
};

const SequenceKey* find_sequence(std::string_view sequence)
{
    for (const auto& entry : sequence_table)
        if (entry.sequence == sequence)
            return &entry;
    return nullptr;
}

// xterm modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4). Only the function keys have PC keys
// of their own for the modified forms (Ctrl before Alt before Shift); every other key stays as
// it is.
Key modified(Key key, int modifier)
{
    if (modifier < 2 || key.function_number() == 0)
        return key;
    const int bits = modifier - 1;
    key.modifiers = (bits & 4) ? Key::ctrl : (bits & 2) ? Key::alt : (bits & 1) ? Key::shift : 0;
    return key;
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

bool is_letter(uint8_t byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// Doorway mode: the scan codes after a NUL that are keys of their own, F1 to Del.
constexpr uint8_t first_doorway_scan = 0x3B;
constexpr uint8_t last_doorway_scan = 0x53;

} // namespace

std::optional<int> position_report_column(std::string_view sequence)
{
    Parameters parameters;
    if (sequence.size() < 5 || sequence[0] != '[' || sequence.back() != 'R' ||
        !parse_parameters(sequence.substr(1, sequence.size() - 2), parameters) ||
        parameters.count != 2)
        return std::nullopt;
    return std::max(parameters.values[1], 1);
}

void KeyDecoder::feed(uint8_t byte, int64_t now_ms)
{
    tick(now_ms);
    now_ms_ = now_ms;
    if (options_.raw && stage_ == Stage::idle) {
        if (byte != 0)
            emit(character_key(byte));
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

bool KeyDecoder::next(Key& key, std::string* typed_as)
{
    if (keys_.empty())
        return false;
    const Decoded& decoded = keys_.front();
    key = decoded.key;
    if (typed_as != nullptr)
        typed_as->assign(decoded.typed_as.begin(), decoded.typed_as.begin() + decoded.typed_length);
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

bool KeyDecoder::take_position_report(int& column)
{
    if (report_column_ == 0)
        return false;
    column = report_column_;
    report_column_ = 0;
    return true;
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
        emit(Key::backspace);
        return;
    }
    if (byte == 127) {
        emit(Key::del);
        return;
    }
    if (options_.eight_bit_meta && byte >= 0x80 && is_letter(static_cast<uint8_t>(byte & 0x7F))) {
        emit_alt(static_cast<uint8_t>(byte & 0x7F), &byte, 1);
        return;
    }
    emit(character_key(byte));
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
        emit(entry->key);
        return;
    }
    if (options_.alt_letters && is_letter(byte)) {
        uint8_t bytes[2] = {27, byte};
        reset_sequence();
        emit_alt(byte, bytes, 2);
        return;
    }
    // ESC followed by anything else: the ESC is a key of its own and the byte starts afresh.
    reset_sequence();
    emit(Key::escape);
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
    // Doorway mode: NUL + the scan code of a function, cursor or editing key (F1 to Del; the
    // codes between that are no key here, such as the grey + and -, are taken and give none).
    // Any other byte drops the NUL and counts by itself, so a stray NUL never eats a typed
    // letter.
    if (byte >= first_doorway_scan && byte <= last_doorway_scan) {
        const Key key = key_of_scan_code(byte);
        if (!key.is_none())
            emit(key);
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
    if (reports_expected_ > 0) {
        if (const std::optional<int> column = position_report_column(sequence)) {
            --reports_expected_;
            report_column_ = *column;
            reset_sequence();
            return;
        }
    }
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
    if (entry != nullptr)
        emit(modified(entry->key, modifier));
}

void KeyDecoder::give_up_sequence()
{
    Stage stage = stage_;
    std::array<uint8_t, 24> bytes = sequence_;
    int length = sequence_length_;
    reset_sequence();
    if (stage == Stage::nul)
        return; // a lone NUL is no key
    emit(Key::escape);
    for (int i = 0; i < length; ++i)
        feed_idle(bytes[i]);
}

void KeyDecoder::emit(Key key)
{
    keys_.push_back(Decoded{key});
}

void KeyDecoder::emit_alt(uint8_t letter, const uint8_t* bytes, int length)
{
    Decoded decoded{alt_key(static_cast<char>(letter))};
    for (int i = 0; i < length; ++i)
        decoded.typed_as[static_cast<size_t>(i)] = bytes[i];
    decoded.typed_length = length;
    keys_.push_back(decoded);
}

void KeyDecoder::reset_sequence()
{
    stage_ = Stage::idle;
    sequence_length_ = 0;
}
