// What one typed key costs in CPU time, and how that grows with the text: prose typed on a line
// opened at the top, in the middle or at the end of texts of 50, 200 and 450 lines of wrapped
// prose, the line limit 500 leaving room to grow (every key is accepted). Measured for the whole
// door over a scripted kit (screen and kit included), for the text store's operation alone, and
// for the operation with the undo history recording it; and the time of one undo and one redo
// of a typed word. The instruction counts of the real door are bench/typed_key_instructions.

#include "door/context/door_context.h"
#include "door/editor/editor_loop.h"
#include "door/main/door_commands.h"
#include "door/save/message_save.h"
#include "door/screen/layout.h"
#include "door/text/text_store.h"
#include "door/text/undo_history.h"
#include "kit/testing/scripted_kit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

const std::string prose =
    "Callers on real modems feel every byte an editor sends, and every instruction it spends on "
    "a key is time the next caller waits for. The text store keeps the message in one block and "
    "re-wraps the paragraph in place after each edit, so that the words move down as the caller "
    "types past the margin. What a key costs should depend on the line being edited and on the "
    "lines a wrap really changes, never on how much text stands after the cursor. A sysop with a "
    "busy board and a slow machine sees the difference at once when many callers write at the "
    "same time, and a caller on a laggy link feels it in every word typed. ";

// Lines of wrapped prose, a paragraph ending in a hard return every sixth line.
std::string wrapped_text(int lines)
{
    std::string text;
    std::string line;
    int made = 0;
    size_t at = 0;
    while (made < lines) {
        const size_t space = prose.find(' ', at);
        const std::string word = prose.substr(at, space - at);
        at = space + 1 >= prose.size() ? 0 : space + 1;
        if (line.size() + word.size() + 1 > 72) {
            ++made;
            text += line + (made % 6 == 0 ? "\r\n" : "\n");
            line = word;
        } else {
            line += (line.empty() ? "" : " ") + word;
        }
    }
    return text;
}

enum Place { top, middle, end };

// The opened line's index in a text of this many lines.
int line_at(Place place, int lines)
{
    return place == top ? 0 : place == middle ? lines / 2 : lines - 1;
}

// The store with the text, and an empty line opened where the keys go.
void prepare(TextStore& text, EditCursor& cursor, int lines, Place place)
{
    allocate_text(text, cursor, max_text_lines);
    set_text(text, cursor, wrapped_text(lines));
    cursor.line = static_cast<int16_t>(line_at(place, lines));
    cursor.column = 1;
    cursor.top_line = static_cast<int16_t>(std::max(0, cursor.line - 10));
    cursor.bottom_line = bottom_line_for(text, cursor.top_line, 25);
    open_line(text, cursor);
}

// One door run over a scripted kit from the prepared text; the time from the start of the
// editor to the caller's hang-up.
double door_run_seconds(int lines, Place place, const std::string& keys)
{
    ScriptedKitOptions options;
    ScriptedKit scripted(options);
    DoorContext door(scripted.kit());
    door.settings.local_mode = true;
    door.settings.screen_rows = 25;
    door.settings.max_lines = max_text_lines;
    prepare(door.text, door.cursor, lines, place);
    if (!keys.empty())
        scripted.feed(keys);
    const auto began = std::chrono::steady_clock::now();
    finish_message(door, run_editor(door, door_commands()));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

Place place_of(const benchmark::State& state)
{
    return static_cast<Place>(state.range(1));
}

// The whole door: the run typing the prose less the same run without it, per key.
void door_time_per_typed_key(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const double with = door_run_seconds(lines, place_of(state), prose);
        const double without = door_run_seconds(lines, place_of(state), "");
        state.SetIterationTime((with - without) / static_cast<double>(prose.size()));
    }
}

// The text store's typing operation alone, with or without the undo history recording it as the
// main loop does.
template <bool recorded>
void store_time_per_typed_key(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    TextStore text;
    EditCursor cursor;
    UndoHistory history;
    size_t at = prose.size();
    for (auto _ : state) {
        if (at == prose.size()) { // a fresh text for every pass over the prose
            state.PauseTiming();
            prepare(text, cursor, lines, place_of(state));
            if (recorded)
                history.attach(text);
            at = 0;
            state.ResumeTiming();
        }
        const auto key = static_cast<uint8_t>(prose[at++]);
        if (recorded)
            history.begin(cursor);
        benchmark::DoNotOptimize(type_key(text, cursor, key));
        if (recorded)
            history.end(text, cursor, key);
    }
}

void store_time_per_typed_key_alone(benchmark::State& state)
{
    store_time_per_typed_key<false>(state);
}

void store_time_per_typed_key_with_undo_history(benchmark::State& state)
{
    store_time_per_typed_key<true>(state);
}

// One undo and one redo of the latest typed word (with its wraps).
void undo_and_redo_of_a_typed_word(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    TextStore text;
    EditCursor cursor;
    UndoHistory history;
    prepare(text, cursor, lines, place_of(state));
    history.attach(text);
    for (const char key : prose.substr(0, 300)) {
        history.begin(cursor);
        type_key(text, cursor, key);
        history.end(text, cursor, static_cast<uint8_t>(key));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.undo(text, cursor));
        benchmark::DoNotOptimize(history.redo(text, cursor));
    }
}

void text_lengths_and_places(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"lines", "place(0 top, 1 middle, 2 end)"});
    for (const int lines : {50, 200, 450})
        for (const int place : {top, middle, end})
            bench->Args({lines, place});
}

BENCHMARK(door_time_per_typed_key)
    ->Apply(text_lengths_and_places)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(store_time_per_typed_key_alone)->Apply(text_lengths_and_places)->Unit(benchmark::kNanosecond);
BENCHMARK(store_time_per_typed_key_with_undo_history)
    ->Apply(text_lengths_and_places)
    ->Unit(benchmark::kNanosecond);
BENCHMARK(undo_and_redo_of_a_typed_word)->Apply(text_lengths_and_places)->Unit(benchmark::kNanosecond);

} // namespace
