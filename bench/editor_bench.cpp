// What one typed character costs: CPU time at the top of a full 500-line text (goal: under 50
// microseconds) and in the middle of a long paragraph, and the bytes sent to the caller per
// character over a typed paragraph with word wraps (goal: at most 1.5 times the characters typed,
// for a slow line), in the middle of a line and above a window full of text.

#include "door/context/door_context.h"
#include "door/editor/editor_loop.h"
#include "door/main/door_commands.h"
#include "door/save/message_save.h"
#include "door/screen/layout.h"
#include "door/text/text_store.h"
#include "kit/testing/scripted_kit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

// Where the cursor starts: line 0 column 1, after the last character, or a line and column.
struct Start {
    bool at_end = false;
    int line = 0;
    int column = 1;
};

void place_start(DoorContext& door, const Start& start)
{
    door.cursor = EditCursor{};
    const int line = start.at_end ? door.text.line_count() - 1 : start.line;
    door.cursor.line = static_cast<int16_t>(line);
    door.cursor.top_line = static_cast<int16_t>(line > 20 ? line - 20 : 0);
    const int end = visible_length(door.text, line) + 1;
    door.cursor.column = static_cast<int16_t>(start.at_end ? end : std::min(start.column, end));
}

// One door run over a scripted kit: the text, the cursor, the keys, then the caller hangs up. The
// time and the bytes of the start-up screen are part of it.
Run run_door(const std::string& text, const Start& start, const std::string& keys)
{
    ScriptedKitOptions options;
    ScriptedKit scripted(options);
    DoorContext door(scripted.kit());
    door.settings.local_mode = true;
    door.settings.screen_rows = 25;
    door.settings.max_lines = max_text_lines;
    allocate_text(door.text, door.cursor, max_text_lines);
    set_text(door.text, door.cursor, text);
    place_start(door, start);
    door.cursor.bottom_line = bottom_line_for(door.text, door.cursor.top_line, 25);
    if (!keys.empty())
        scripted.feed(keys);
    const auto began = std::chrono::steady_clock::now();
    finish_message(door, run_editor(door, door_commands()));
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    run.bytes_sent = scripted.sent().size();
    return run;
}

// CPU time per character: the run with the characters less the same run without them.
void time_typing(benchmark::State& state, const std::string& text, const Start& start,
                 const std::string& keys)
{
    for (auto _ : state) {
        Run with = run_door(text, start, keys);
        Run without = run_door(text, start, "");
        state.SetIterationTime((with.seconds - without.seconds) / static_cast<double>(keys.size()));
    }
}

// Bytes sent per character typed, against the goal for a slow line.
void count_bytes(benchmark::State& state, const std::string& text, const Start& start,
                 const std::string& keys, double goal)
{
    double ratio = 0;
    for (auto _ : state) {
        Run with = run_door(text, start, keys);
        Run without = run_door(text, start, "");
        ratio = static_cast<double>(with.bytes_sent - without.bytes_sent) /
                static_cast<double>(keys.size());
    }
    state.counters["bytes_per_char"] = ratio;
    state.counters["goal"] = goal;
}

// The first 60 lines one paragraph (soft returns), the rest lines of their own: a full message.
std::string long_paragraph_text()
{
    std::string text;
    for (int line = 0; line < max_text_lines - 1; ++line) {
        std::string words = "line " + std::to_string(line) + " of a long message";
        words.resize(70, 'e');
        text += words + (line < 60 ? "\n" : "\r\n");
    }
    return text + "\n";
}

// CPU time of one character typed at the top of a full text.
void typed_character_at_top_of_full_text(benchmark::State& state)
{
    time_typing(state, full_text(), Start{}, std::string(200, 'x'));
}
BENCHMARK(typed_character_at_top_of_full_text)->UseManualTime()->Unit(benchmark::kMicrosecond);

// CPU time of one character typed in the middle of a long paragraph of a full text: every line
// below the cursor is re-wrapped when a word moves down.
void typed_character_in_a_long_paragraph(benchmark::State& state)
{
    time_typing(state, long_paragraph_text(), Start{false, 30, 20}, paragraph);
}
BENCHMARK(typed_character_in_a_long_paragraph)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// Bytes sent to the caller per typed character over a paragraph with wraps, at the end of a text.
void bytes_per_typed_character(benchmark::State& state)
{
    count_bytes(state, "\n", Start{true}, paragraph, 1.5);
}
BENCHMARK(bytes_per_typed_character)->Iterations(3);

// The same paragraph typed in the middle of a line: every character redraws the rest of the line
// (no goal: the redraw is the editor's rule, the figure shows its cost).
void bytes_per_character_in_the_middle_of_a_line(benchmark::State& state)
{
    const std::string text = "A line with a few words in it, where the caller types in the middle.\r\n\n";
    count_bytes(state, text, Start{false, 0, 12}, paragraph, 0);
}
BENCHMARK(bytes_per_character_in_the_middle_of_a_line)->Iterations(3);

// The paragraph typed into the first line of a window full of short paragraphs (a full line and
// a short one each): a wrap carries a word into the short line, and the lines below, redrawn as
// well, show what they showed already.
void bytes_per_character_above_a_full_window(benchmark::State& state)
{
    std::string text;
    for (int line = 0; line < 20; ++line) {
        std::string words = "paragraph " + std::to_string(line) + " begins with a full line";
        words.resize(70, '.');
        text += words + "\nand ends in a short one.\r\n";
    }
    count_bytes(state, text + "\n", Start{false, 0, 10}, paragraph, 0);
}
BENCHMARK(bytes_per_character_above_a_full_window)->Iterations(3);
} // namespace
