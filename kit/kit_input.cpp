// Input: bytes from the connection go through the key decoder; the caller's time and inactivity
// are looked after while the door waits; the sysop's hot keys of a local run are taken here.
#include "kit/caller_screen.h"
#include "kit/charset_probe.h"
#include "kit/kit_state.h"
#include "kit/signal_watch.h"
#include "kit/sysop_keys.h"

#include <algorithm>
#include <string>

namespace {

constexpr int read_capacity = 256;
constexpr int longest_wait_ms = 1000;

// Moves the decoder's next key to the pending ones unless one is pending already: a sysop hot key
// of a local run is run instead, and Alt keys of the local keyboard that are no hot key become the
// bytes that came, so that nothing typed is lost. False when no key is pending.
bool decode_pending(Kit& kit)
{
    KitState& state = kit.state();
    Key decoded;
    std::string typed_as;
    while (state.pending.empty() && state.decoder.next(decoded, &typed_as)) {
        if (state.local && kit_run_sysop_key(kit, decoded))
            continue;
        if (kit_ended(kit))
            return false;
        if (typed_as.empty()) {
            state.pending.push_back(decoded);
            break;
        }
        for (char byte : typed_as)
            state.pending.push_back(character_key(static_cast<uint8_t>(byte)));
    }
    return !state.pending.empty() && !kit_ended(kit);
}

// The next key: what is pending first, then what the decoder has.
bool take_key(Kit& kit, Key& key)
{
    KitState& state = kit.state();
    if (!decode_pending(kit))
        return false;
    key = state.pending.front();
    state.pending.pop_front();
    return true;
}

// A key is ready without waiting: one decoded already, or bytes for one that the connection has
// now. Bytes that may yet become a key sequence (a lone ESC) are no key until their time is up.
bool key_ready(Kit& kit)
{
    const KitState& state = kit.state();
    if (!state.pending.empty() || state.decoder.has_key())
        return true;
    return kit_poll_connection(kit, 0) > 0 && state.decoder.has_key();
}

// The WordStar cursor keys, for callers of kit_get_input that want control-key synonyms.
Key with_synonyms(Key key)
{
    if (key == ctrl_key('E'))
        return Key::up;
    if (key == ctrl_key('X'))
        return Key::down;
    if (key == ctrl_key('S'))
        return Key::left;
    if (key == ctrl_key('D'))
        return Key::right;
    return key;
}

// How long one wait may last: up to the end of the caller's wait, the lone-ESC time of the
// decoder and the next check of the caller's time.
int wait_ms(Kit& kit, int64_t now, int64_t until)
{
    KitState& state = kit.state();
    int64_t wait = longest_wait_ms;
    if (until >= 0)
        wait = std::min(wait, until - now);
    if (state.decoder.deadline() >= 0)
        wait = std::min(wait, state.decoder.deadline() - now);
    wait = std::min(wait, state.next_minute_ms - now);
    if (const int64_t inactivity = kit_inactivity_due_ms(kit); inactivity >= 0)
        wait = std::min(wait, inactivity - now);
    if (const int64_t warning = kit_next_warning_ms(kit); warning >= 0)
        wait = std::min(wait, warning - now);
    return static_cast<int>(std::max<int64_t>(wait, 0));
}

void note_window(Kit& kit, const WindowSize& size)
{
    DoorControl& control = kit.door_control;
    if (size.rows == control.window_rows && size.columns == control.window_columns)
        return;
    control.window_rows = size.rows;
    control.window_columns = size.columns;
    kit.state().window_changed = true;
}

// A terminal that says its window changed (SIGWINCH, whose pipe is emptied here whatever the
// connection), or a client's report of its window.
void look_at_window(Kit& kit)
{
    KitConnection& connection = *kit.state().connection;
    WindowSize size;
    if (signal_watch_take_window_change() && connection.window_size(size))
        note_window(kit, size);
    if (connection.take_window_change(size))
        note_window(kit, size);
}

// The door hears of a window change only while it waits for a key, where it may draw its screen
// again; one that comes while the hook runs is taken after it.
void tell_window_change(Kit& kit)
{
    KitState& state = kit.state();
    if (!state.window_changed || kit_ended(kit))
        return;
    state.window_changed = false;
    if (kit.door_control.window_changed_hook)
        kit.door_control.window_changed_hook();
}

void send_inactivity_warning(Kit& kit)
{
    const std::string& warning = kit.door_control.inactivity_warning;
    if (warning.empty())
        return;
    kit_put_string(kit, warning);
    kit_put_string(kit, "\r\n");
}

// The answer to the character set question, come late among the typing.
void take_late_answer(Kit& kit)
{
    KitState& state = kit.state();
    int column = 0;
    if (state.charset_answer_due && state.decoder.take_position_report(column))
        kit_take_late_charset_answer(kit, column);
}

// A character the caller typed whose CP437 byte is no text character of the editor (ì is 141,
// which message bases read as a soft return): refused like a character CP437 lacks, not dropped
// without a word.
bool untypable_character(const std::string& typed)
{
    if (typed.size() != 1)
        return false;
    const uint8_t byte = static_cast<uint8_t>(typed[0]);
    return byte >= 128 && !is_text_character(byte);
}

} // namespace

int kit_poll_connection(Kit& kit, int wait)
{
    KitState& state = kit.state();
    if (!state.connection || !state.carrier) {
        if (wait > 0 && state.system.sleep_ms)
            state.system.sleep_ms(static_cast<uint32_t>(wait));
        state.decoder.tick(kit_now(kit));
        return 0;
    }
    uint8_t buffer[read_capacity];
    int count = state.connection->read(buffer, read_capacity, wait);
    int64_t now = kit_now(kit);
    if (count < 0) {
        if (signal_watch_triggered())
            kit_service_timers(kit); // ends the run with the caller's line still up
        else
            kit_carrier_lost(kit);
        return 0;
    }
    kit_take_input(kit, buffer, count, now);
    if (count > 0)
        state.last_input_ms = now;
    state.decoder.tick(now);
    look_at_window(kit);
    return count;
}

void kit_take_input(Kit& kit, const uint8_t* bytes, int count, int64_t now)
{
    KitState& state = kit.state();
    if (state.charset == CallerCharset::cp437) {
        for (int i = 0; i < count; ++i)
            state.decoder.feed(bytes[i], now);
        take_late_answer(kit);
        return;
    }
    bool refused = false;
    std::string typed;
    for (int i = 0; i < count; ++i) {
        typed.clear();
        const Utf8Decoder::Result result = state.utf8_typing.feed(bytes[i], typed);
        refused = refused || result == Utf8Decoder::Result::refused ||
                  result == Utf8Decoder::Result::malformed;
        if (!state.decoder.options().raw && untypable_character(typed)) {
            refused = true;
            continue;
        }
        for (char c : typed)
            state.decoder.feed(static_cast<uint8_t>(c), now);
    }
    if (refused && !state.decoder.options().raw)
        kit_put_char(kit, 7);
    take_late_answer(kit);
}

void kit_count_minutes(Kit& kit)
{
    KitState& state = kit.state();
    DoorControl& control = kit.door_control;
    if (!state.initialised)
        return;
    const int64_t now = kit_now(kit);
    while (now >= state.next_minute_ms) {
        if (control.minutes_left > 0)
            --control.minutes_left;
        ++state.minutes_passed;
        state.next_minute_ms += 60000;
    }
}

void kit_service_timers(Kit& kit)
{
    KitState& state = kit.state();
    DoorControl& control = kit.door_control;
    if (!state.initialised || state.exiting || state.ended)
        return;
    if (signal_watch_triggered()) { // SIGTERM or SIGHUP: as when the caller hangs up
        kit_exit(kit, kit_reason_errorlevel(kit, kit_reason_carrier_lost), 0);
        return;
    }
    kit_count_minutes(kit);
    kit_give_limit_warnings(kit);
    if (state.exiting || state.ended)
        return;
    int64_t now = kit_now(kit);
    if (control.minutes_left <= 0) {
        kit_exit(kit, kit_reason_errorlevel(kit, kit_reason_time_up), 0);
        return;
    }
    int seconds = control.inactivity_seconds;
    if (seconds > 0 && now - state.last_input_ms >= seconds * int64_t{1000}) {
        send_inactivity_warning(kit);
        kit_exit(kit, kit_reason_errorlevel(kit, kit_reason_inactivity), 0);
    }
}

int64_t kit_time_up_ms(Kit& kit)
{
    const KitState& state = kit.state();
    const DoorControl& control = kit.door_control;
    // kit_service_timers takes a minute off at each minute's end and ends the run at the one
    // that leaves none.
    return control.minutes_left > 0
               ? state.next_minute_ms + (control.minutes_left - 1) * int64_t{60000}
               : kit_now(kit);
}

int64_t kit_inactivity_due_ms(Kit& kit)
{
    const int seconds = kit.door_control.inactivity_seconds;
    return seconds > 0 ? kit.state().last_input_ms + seconds * int64_t{1000} : -1;
}

int64_t kit_timers_due_ms(Kit& kit)
{
    if (!kit.state().initialised)
        return -1;
    int64_t due = kit_time_up_ms(kit);
    if (const int64_t inactivity = kit_inactivity_due_ms(kit); inactivity >= 0)
        due = std::min(due, inactivity);
    return due;
}

bool kit_get_input(Kit& kit, Key& key, uint32_t timeout_ms, unsigned flags)
{
    KitState& state = kit.state();
    int64_t until = timeout_ms == kit_wait_forever ? -1 : kit_now(kit) + timeout_ms;
    for (bool first = true;; first = false) {
        tell_window_change(kit);
        if (take_key(kit, key)) {
            if (state.warning_shown) {
                state.warning_shown = false;
                if (kit.door_control.after_warning_hook)
                    kit.door_control.after_warning_hook();
            }
            if (!(flags & kit_input_no_control_synonyms))
                key = with_synonyms(key);
            // More keys waiting: what this one draws waits for them. (Held cells are sent from
            // what the kit knows of the caller's screen: a caller of unknown page length gets
            // everything as it is drawn.)
            kit_hold_for_input(kit, caller_rows(kit) > 0 && key_ready(kit));
            return true;
        }
        kit_service_timers(kit);
        if (kit_ended(kit) || !state.carrier)
            return false; // no key can come any more
        int64_t now = kit_now(kit);
        if (!first && until >= 0 && now >= until)
            return false;
        const int wait = wait_ms(kit, now, until);
        if (wait > 0) // before the kit waits, the caller sees everything
            kit_flush(kit);
        kit_poll_connection(kit, wait);
    }
}

bool kit_input_pending(Kit& kit)
{
    return !kit_ended(kit) && key_ready(kit);
}

void kit_flush_output(Kit& kit)
{
    if (!kit_ended(kit))
        kit_flush(kit);
}

Key kit_get_key(Kit& kit, bool wait)
{
    Key key;
    if (!kit_get_input(kit, key, wait ? kit_wait_forever : 0, kit_input_no_control_synonyms))
        return Key{};
    return key;
}

void kit_set_raw_input(Kit& kit, bool raw)
{
    KeyDecoderOptions options = kit.state().decoder.options();
    options.raw = raw;
    kit.state().decoder.set_options(options);
}

void kit_clear_input(Kit& kit)
{
    KitState& state = kit.state();
    for (int reads = 0; reads < 64 && !kit_ended(kit); ++reads)
        if (kit_poll_connection(kit, 0) == 0)
            break;
    state.utf8_typing.clear();
    state.decoder.clear();
    state.pending.clear();
}

bool kit_carrier(Kit& kit)
{
    const KitState& state = kit.state();
    return !state.local && state.carrier && !state.ended;
}

void kit_sleep(Kit& kit, uint32_t milliseconds)
{
    if (kit_ended(kit))
        return;
    kit_flush(kit); // the door pauses or works on: the caller sees what it has drawn
    int64_t until = kit_now(kit) + milliseconds;
    for (bool first = true;; first = false) {
        kit_service_timers(kit);
        if (kit_ended(kit))
            return;
        int64_t now = kit_now(kit);
        if (!first && now >= until)
            return;
        // Waiting on the connection keeps what the caller types for the next key read.
        kit_poll_connection(kit, wait_ms(kit, now, until));
    }
}
