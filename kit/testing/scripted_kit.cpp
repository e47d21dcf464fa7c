/*
 * Runs a kit against a caller played from a script, on a clock that the kit's own waits and sleeps
 * move instead of real time. A test queues typing, pauses and window changes; Connection hands
 * them to the kit as they fall due and records what the kit sends. Once the queue has run out, the
 * next read that reaches its due time hangs up for good, so the input must be queued before the
 * kit reads that far.
 */
#include "kit/testing/scripted_kit.h"

#include "kit/ansi_interpreter.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>

namespace {

// A caller's pause between two chunks: longer than the decoder's lone-ESC time.
constexpr int64_t pause_ms = 300;

} // namespace

// Held by ScriptedKit, which fills it and reads the results, and by the Connection given to the
// kit, so it lives as long as either.
struct ScriptedKit::Script {
    // A chunk of bytes, a change of the caller's window, or (neither) a pause of the caller's
    // before what follows.
    struct Chunk {
        std::string bytes;
        int64_t pause_ms = 0;
        std::optional<WindowSize> window;
        bool is_pause() const { return bytes.empty() && !window; }
    };
    std::deque<Chunk> chunks;
    std::optional<WindowSize> window_reported; // read, for take_window_change
    size_t offset = 0;    // bytes of the front chunk already read
    int64_t ready_ms = 0; // when the next chunk (or the hang-up) arrives
    bool hung_up = false;
    std::string sent;
    int writes = 0;
    std::vector<size_t> write_ends; // where each write ended in sent
    std::vector<size_t> sent_before_chunks; // sent's size when each chunk began to be read
    std::vector<int> writes_before_chunks;
    int64_t ms_per_byte = 0; // the caller's output pace; below 0 nothing is taken
    int64_t waited_ms = 0;   // of the wait for the next byte at that pace
};

class ScriptedKit::Connection : public KitConnection {
public:
    Connection(std::shared_ptr<Script> script, int64_t* now) : script_(std::move(script)), now_(now)
    {
    }

    int read(uint8_t* buffer, int capacity, int timeout_ms) override
    {
        Script& script = *script_;
        if (script.hung_up)
            return -1;
        take_pauses();
        if (*now_ < script.ready_ms) {
            // Nothing yet: the clock moves by the wait, or to the moment the next chunk comes.
            if (timeout_ms >= 0 && *now_ + timeout_ms < script.ready_ms) {
                *now_ += timeout_ms;
                // After a chunk finished at 0 the next is due at 300: a timeout of 100 ends here
                // with the clock at 100, one of 300 goes on and reads the chunk.
                return 0;
            }
            *now_ = script.ready_ms;
        }
        // Looked at only once ready_ms has come, so a pause at the end of the script passes before
        // the hang-up.
        if (script.chunks.empty()) {
            script.hung_up = true;
            return -1;
        }
        if (script.chunks.front().window) {
            // A window change carries no typing: read returns 0, as for a timeout, and the size
            // waits for take_window_change. A second change before that call replaces the first.
            script.window_reported = script.chunks.front().window;
            script.chunks.pop_front();
            script.ready_ms = *now_ + pause_ms;
            take_pauses();
            return 0;
        }
        return take(buffer, capacity);
    }

    bool take_window_change(WindowSize& size) override
    {
        if (!script_->window_reported)
            return false;
        size = *script_->window_reported;
        script_->window_reported.reset();
        return true;
    }

    int send(const uint8_t* data, int size, int timeout_ms) override
    {
        Script& script = *script_;
        if (script.hung_up)
            return -1;
        if (script.ms_per_byte == 0) {
            ++script.writes;
            script.sent.append(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
            script.write_ends.push_back(script.sent.size());
            return size;
        }
        // A slow or stalled terminal: the clock moves by the wait, a byte at a time goes out.
        const int64_t needed = script.ms_per_byte - script.waited_ms;
        // At 10 ms a byte, two waits of 4 return 0 and leave waited_ms at 8; a third of 4 moves
        // the clock by the remaining 2 and sends one byte.
        if (script.ms_per_byte < 0 || timeout_ms < needed) {
            *now_ += timeout_ms;
            script.waited_ms += timeout_ms;
            return 0;
        }
        *now_ += needed;
        script.waited_ms = 0;
        ++script.writes;
        script.sent.push_back(static_cast<char>(data[0]));
        script.write_ends.push_back(script.sent.size());
        return 1;
    }

private:
    // The pauses that stand next in the script put the next chunk off.
    void take_pauses()
    {
        Script& script = *script_;
        while (!script.chunks.empty() && script.chunks.front().is_pause()) {
            // Added to ready_ms, not to the clock: pauses in a row add up, on top of the 300 that
            // follow a chunk.
            script.ready_ms += script.chunks.front().pause_ms;
            script.chunks.pop_front();
        }
    }

    int take(uint8_t* buffer, int capacity)
    {
        Script& script = *script_;
        const std::string& chunk = script.chunks.front().bytes;
        // Marked once per chunk, however many reads a small buffer needs to empty it.
        if (script.offset == 0) {
            script.sent_before_chunks.push_back(script.sent.size());
            script.writes_before_chunks.push_back(script.writes);
        }
        size_t count = std::min(chunk.size() - script.offset, static_cast<size_t>(capacity));
        std::copy_n(chunk.data() + script.offset, count, buffer);
        script.offset += count;
        if (script.offset == chunk.size()) {
            // This destroys the string that chunk refers to, so chunk must not be used below.
            script.chunks.pop_front();
            script.offset = 0;
            script.ready_ms = *now_ + pause_ms;
            take_pauses();
        }
        return static_cast<int>(count);
    }

    std::shared_ptr<Script> script_;
    int64_t* now_;
};

namespace {

// The functions keep the clock's address, so the clock must outlive them and stay where it is.
KitSystem scripted_system(int64_t* now, std::time_t start_time, int seed)
{
    KitSystem system;
    system.monotonic_ms = [now] { return *now; };
    system.wall_clock = [now, start_time] {
        return start_time + static_cast<std::time_t>(*now / 1000);
    };
    system.sleep_ms = [now](uint32_t milliseconds) { *now += milliseconds; };
    // Shared, so that copies of the function go on with one sequence; the same seed gives the same
    // numbers, 0 to 32767.
    auto state = std::make_shared<uint32_t>(static_cast<uint32_t>(seed));
    system.random = [state] {
        *state = *state * 1103515245u + 12345u;
        return static_cast<int>((*state >> 16) & 0x7FFF);
    };
    // Does nothing, so that the end of a run leaves the test process alive.
    system.exit_process = [](int) {};
    system.run_shell = [] {};
    return system;
}

} // namespace

ScriptedKit::ScriptedKit(ScriptedKitOptions options)
    : script_(std::make_shared<Script>()),
      kit_(scripted_system(&now_ms_, options.start_time, options.random_seed))
{
    DoorControl& control = kit_.door_control;
    control.baud_rate = options.local ? 0 : 38400;
    control.screen_rows = options.local ? 25 : options.screen_rows;
    control.user_security = options.user_security;
    control.minutes_left = options.minutes_left;
    control.del_is_delete = options.del_is_delete;
    kit_init_with_connection(kit_, std::make_unique<Connection>(script_, &now_ms_), options.local);
}

ScriptedKit::~ScriptedKit() = default;

void ScriptedKit::set_output_pace(int64_t ms_per_byte)
{
    script_->ms_per_byte = ms_per_byte;
    // A wait begun at the old pace does not count towards a byte at the new one.
    script_->waited_ms = 0;
}

void ScriptedKit::feed(std::string_view bytes)
{
    // An empty chunk would count as a pause.
    if (!bytes.empty())
        script_->chunks.push_back({std::string(bytes), 0, std::nullopt});
}

void ScriptedKit::pause(int64_t milliseconds)
{
    if (milliseconds > 0)
        script_->chunks.push_back({"", milliseconds, std::nullopt});
}

void ScriptedKit::feed_window(int rows, int columns)
{
    script_->chunks.push_back({"", 0, WindowSize{rows, columns}});
}

std::string ScriptedKit::row(int row) const
{
    return kit_screen(kit_).row_text(row);
}

uint8_t ScriptedKit::character_at(int row, int column) const
{
    // Rows and columns count from 1, the cells from 0; a place off the screen gives 0.
    if (row < 1 || row > kit_screen(kit_).rows || column < 1 || column > ScreenCells::columns)
        return 0;
    return kit_screen(kit_).cells[row - 1][column - 1].character;
}

uint8_t ScriptedKit::attribute_at(int row, int column) const
{
    if (row < 1 || row > kit_screen(kit_).rows || column < 1 || column > ScreenCells::columns)
        return 0;
    return kit_screen(kit_).cells[row - 1][column - 1].attribute;
}

int ScriptedKit::cursor_row() const
{
    return kit_screen(kit_).cursor_row;
}

int ScriptedKit::cursor_column() const
{
    return kit_screen(kit_).cursor_column;
}

const std::string& ScriptedKit::sent() const
{
    // Output the kit still holds is flushed first, so that it counts as sent.
    kit_flush_output(kit_);
    return script_->sent;
}

void ScriptedKit::clear_sent()
{
    kit_flush_output(kit_);
    script_->sent.clear();
    // The ends are offsets into sent and go with it; the write count and the chunk marks stay.
    script_->write_ends.clear();
}

bool ScriptedKit::showed(std::string_view text) const
{
    const std::string& bytes = sent();
    if (bytes.find(text) != std::string::npos)
        return true;
    // The kit leaves out cells the caller already shows, so a text may never stand whole in the
    // bytes. They are played onto a fresh screen and searched after each write, before a later
    // write can cover the text.
    ScreenCells screen;
    AnsiInterpreter interpreter;
    uint8_t attribute = 7;
    size_t fed = 0;
    for (size_t end : script_->write_ends) {
        InterpretEffects effects;
        interpret_ansi(interpreter, screen, attribute,
                       std::string_view(bytes).substr(fed, end - fed), effects);
        fed = end;
        for (int row = 1; row <= screen.rows; ++row)
            if (screen.row_text(row).find(text) != std::string::npos)
                return true;
    }
    return false;
}

int ScriptedKit::writes() const
{
    return script_->writes;
}

const std::vector<size_t>& ScriptedKit::sent_before_chunks() const
{
    return script_->sent_before_chunks;
}

const std::vector<int>& ScriptedKit::writes_before_chunks() const
{
    return script_->writes_before_chunks;
}
