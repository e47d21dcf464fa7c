// The one write to the caller: the bytes gathered since the last one go out through the connection,
// which never blocks; the kit waits for the caller to take them, as long as the caller takes
// something now and then and nothing else must end the run.
#include "common/cp437.h"
#include "kit/caller_screen.h"
#include "kit/kit_state.h"

#include <algorithm>
#include <limits>

namespace {

// A caller whose terminal takes no byte for this long is gone, as if the line had dropped.
constexpr int64_t stall_limit_ms = 60000;
// The longest single wait, so that the kit's clock is looked at again now and then.
constexpr int64_t longest_wait_ms = 1000;

// Sends everything; false when the caller is gone, or takes nothing until the stall limit or
// until the caller's time or the inactivity limit runs out (no message could reach such a caller
// any more: the run ends as for a lost carrier).
bool send_all(Kit& kit, std::string_view bytes)
{
    KitState& state = kit.state();
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t done = 0;
    int64_t last_taken = kit_now(kit);
    while (done < bytes.size()) {
        const int64_t now = kit_now(kit);
        int64_t until = last_taken + stall_limit_ms;
        if (const int64_t due = kit_timers_due_ms(kit); due >= 0)
            until = std::min(until, due);
        const int64_t wait = std::clamp<int64_t>(until - now, 0, longest_wait_ms);
        const int size = static_cast<int>(
            std::min<size_t>(bytes.size() - done, std::numeric_limits<int>::max()));
        const int put = state.connection->send(data + done, size, static_cast<int>(wait));
        if (put < 0)
            return false;
        if (put > 0) {
            done += static_cast<size_t>(put);
            last_taken = kit_now(kit);
        } else if (kit_now(kit) >= until) {
            kit_count_minutes(kit); // the drop file gets the caller's time as it stands
            return false;
        }
    }
    return true;
}

} // namespace

void kit_flush(Kit& kit)
{
    KitState& state = kit.state();
    kit_send_stale_cells(kit);
    if (state.ended || !state.carrier || !state.connection || state.output_paused) {
        state.output.clear();
        state.remote.forget_cells(); // what the model holds never reached the caller
        state.remote.forget_cursor();
        return;
    }
    // The caller's cursor stands where the model's does once the write is done.
    if (state.remote.behind || (!state.output.empty() && !state.remote.cursor_known()))
        append_cursor_move(kit);
    if (state.output.empty())
        return;
    const std::string output = std::move(state.output);
    state.output.clear();
    kit_send_raw(kit, output);
}

void kit_send_raw(Kit& kit, std::string_view bytes)
{
    KitState& state = kit.state();
    if (bytes.empty() || state.ended || !state.carrier || !state.connection)
        return;
    std::string encoded;
    if (state.charset == CallerCharset::utf8) {
        std::string utf8;
        append_cp437_stream_utf8(utf8, bytes);
        state.connection->encode(utf8, encoded);
    } else {
        state.connection->encode(bytes, encoded);
    }
    if (!send_all(kit, encoded)) {
        state.remote.forget_cells();
        kit_carrier_lost(kit);
    }
}

void kit_pause_output(Kit& kit, std::string_view message)
{
    KitState& state = kit.state();
    kit_flush(kit);
    state.output_paused = false;
    std::string screen = "\x1b[0m\x1b[2J\x1b[H";
    screen.append(message);
    kit_send_raw(kit, screen);
    state.output_paused = true;
    state.remote = RemoteTerminal{}; // nothing of the model is on the caller's screen
}

void kit_resume_output(Kit& kit)
{
    kit.state().output_paused = false;
}

bool kit_output_paused(const Kit& kit)
{
    return kit.state().output_paused;
}
