// What one typed character costs: CPU time at the top of a full 500-line text, and the bytes sent
// to the caller per character over a typed paragraph with word wraps (goal: at most 1.5 times the
// characters typed, for a slow line).

#include "door/door_context.h"
#include "door/editor/editor_loop.h"
#include "door/editor/text_store.h"
#include "kit/scripted_kit.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {
// 500 lines of 70 characters, each ended by a hard return: a full message.
std::string full_text()
{
    std::string text;
    for (int line = 0; line < max_text_lines - 1; ++line) {
        std::string words = "line " + std::to_string(line) + " of a long message that fills the editor";
        words.resize(70, '.');
        text += words + "\r\n";
    }
    return text + "\n";
}

const std::string paragraph =
    "Word wrap is not a display effect here: a wrapped line ends in a real byte, and after each "
    "edit the paragraph is re-wrapped in place, so the caller sees the words move down as they "
    "type past the margin, and the line below is redrawn only when it has to be. ";

struct Run {
    double seconds = 0;
    size_t bytes_sent = 0;
};

// One door run over a scripted kit: the text, the cursor at line 0 column 1 or at the end, the
// keys, then the caller hangs up. The time and the bytes of the start-up screen are part of it.
Run run_door(const std::string& text, bool cursor_at_top, const std::string& keys)
{
    ScriptedKitOptions options;
    ScriptedKit scripted(options);
    DoorContext door(scripted.kit());
    door.settings.local_mode = true;
    door.settings.screen_rows = 25;
    door.settings.max_lines = max_text_lines;
    allocate_text(door.text, door.cursor, max_text_lines);
    set_text(door.text, door.cursor, text);
    door.cursor = EditCursor{};
    if (!cursor_at_top) {
        door.cursor.line = static_cast<int16_t>(door.text.line_count - 1);
        door.cursor.top_line = static_cast<int16_t>(door.cursor.line > 20 ? door.cursor.line - 20 : 0);
        door.cursor.screen_row = static_cast<int16_t>(door.cursor.line - door.cursor.top_line + 3);
        door.cursor.column = static_cast<int16_t>(visible_length(door.text, door.cursor.line) + 1);
    }
    door.cursor.bottom_line = bottom_line_for(door.text, door.cursor.top_line, 25);
    if (!keys.empty())
        scripted.feed(keys);
    auto start = std::chrono::steady_clock::now();
    run_editor(door);
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.bytes_sent = scripted.sent().size();
    return run;
}

// CPU time of one character typed at the top of a full text: the run with the characters less
// the same run without them, per character.
void typed_character_at_top_of_full_text(benchmark::State& state)
{
    const std::string text = full_text();
    const std::string keys(200, 'x');
    for (auto _ : state) {
        Run with = run_door(text, true, keys);
        Run without = run_door(text, true, "");
        state.SetIterationTime((with.seconds - without.seconds) / static_cast<double>(keys.size()));
    }
}
BENCHMARK(typed_character_at_top_of_full_text)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Bytes sent to the caller per typed character over a paragraph with wraps, at the end of a text.
void bytes_per_typed_character(benchmark::State& state)
{
    const std::string text = "\n";
    double ratio = 0;
    for (auto _ : state) {
        Run with = run_door(text, false, paragraph);
        Run without = run_door(text, false, "");
        ratio = static_cast<double>(with.bytes_sent - without.bytes_sent) /
                static_cast<double>(paragraph.size());
    }
    state.counters["bytes_per_char"] = ratio;
    state.counters["goal"] = 1.5;
}
BENCHMARK(bytes_per_typed_character)->Iterations(3);
} // namespace
