#include "kit/charset_probe.h"

#include "common/key_decoder.h"
#include "common/utf8_locale.h"
#include "kit/kit_state.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// CR, U+2820 (a Braille pattern, one column wide in every terminal, East Asian ones too), the
// cursor position asked for (ESC [ 6 n), then CR and the line erased.
constexpr std::string_view question = "\r\xE2\xA0\xA0\x1b[6n\r\x1b[K";

// Where the answer (ESC [ row ; column R) stands in the bytes, with its column; npos when it is
// not (or not yet all) there.
size_t find_answer(const std::string& bytes, size_t& length, int& column)
{
    for (size_t start = bytes.find("\x1b["); start != std::string::npos;
         start = bytes.find("\x1b[", start + 1)) {
        const size_t end = bytes.find_first_not_of("0123456789;", start + 2);
        if (end == std::string::npos)
            break;
        const std::optional<int> found =
            position_report_column(std::string_view(bytes).substr(start + 1, end - start));
        if (found) {
            length = end + 1 - start;
            column = *found;
            return start;
        }
    }
    return std::string::npos;
}

// From column 1: a UTF-8 terminal stands at 2 (3 should it draw the character wide), one that
// shows each byte at 4.
CallerCharset charset_of_column(int column)
{
    return column == 2 || column == 3 ? CallerCharset::utf8 : CallerCharset::cp437;
}

} // namespace

std::optional<CallerCharset> kit_probe_charset(Kit& kit, CallerCharset without_answer)
{
    KitState& state = kit.state();
    if (kit_ended(kit) || !state.connection)
        return std::nullopt;
    kit_send_raw(kit, question);
    state.remote.forget_cursor(); // at the start of its line, wherever that is
    std::string typed;
    std::optional<CallerCharset> found;
    const int64_t until = kit_now(kit) + charset_answer_wait_ms;
    for (int64_t now = kit_now(kit); !found && now < until && !kit_ended(kit); now = kit_now(kit)) {
        uint8_t buffer[256];
        const int count =
            state.connection->read(buffer, sizeof buffer, static_cast<int>(until - now));
        if (count < 0) {
            kit_carrier_lost(kit);
            return std::nullopt;
        }
        if (count == 0)
            continue; // telnet's own bytes, or a window change: the answer may still come
        typed.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(count));
        size_t length = 0;
        int column = 0;
        const size_t at = find_answer(typed, length, column);
        if (at == std::string::npos)
            continue;
        typed.erase(at, length);
        found = charset_of_column(column);
    }
    if (!found) {
        state.decoder.expect_position_report();
        state.charset_answer_due = true;
    }
    // The typing waits for the character set it is read in.
    kit_set_caller_charset(kit, found.value_or(without_answer));
    if (!typed.empty()) {
        kit_take_input(kit, reinterpret_cast<const uint8_t*>(typed.data()),
                       static_cast<int>(typed.size()), kit_now(kit));
        state.last_input_ms = kit_now(kit);
    }
    return found;
}

void kit_take_late_charset_answer(Kit& kit, int column)
{
    KitState& state = kit.state();
    state.charset_answer_due = false;
    const CallerCharset found = charset_of_column(column);
    if (found == state.charset)
        return;
    kit_set_caller_charset(kit, found);
    // What the caller's screen shows went in the other character set: all of it again.
    RemoteTerminal& remote = state.remote;
    remote.forget_cells();
    remote.forget_cursor();
    for (int row = 0; row < state.screen.rows; ++row)
        remote.stale[static_cast<size_t>(row)].set();
}

bool character_type_says_utf8()
{
    for (const char* name : {"LC_ALL", "LC_CTYPE"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0')
            return name_says_utf8(value);
    }
    return false;
}

void kit_settle_charset(Kit& kit, bool standard_io)
{
    switch (kit.door_control.charset_choice) {
    case CharsetChoice::cp437:
        kit_set_caller_charset(kit, CallerCharset::cp437);
        return;
    case CharsetChoice::utf8:
        kit_set_caller_charset(kit, CallerCharset::utf8);
        return;
    case CharsetChoice::detect:
        break;
    }
    const bool bbs_says_utf8 = standard_io && character_type_says_utf8();
    kit_probe_charset(kit, bbs_says_utf8 ? CallerCharset::utf8 : CallerCharset::cp437);
}
