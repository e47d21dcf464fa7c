// What the keys of a slow line cost, on a text of 450 lines of wrapped prose with room to grow
// (the line limit is 500), for a remote caller on an 80 x 25 screen over the scripted kit: the
// bytes sent to the caller for each edit, beside its goal and the figures measured side by side
// with vim (TERM=ansi) and nano in one 80 x 25 terminal, and the writes per key; then the
// processor time of a typed key. Keys come one at a time with a pause, as a caller types, so that
// none is taken for input already waiting, except where a paste arrives at once. The bytes of an
// edit are those written between its first key being read and the next edit's (the kit writes
// everything before it waits). The clock stands still: its two digits a minute are not the
// keys' cost.
#include "door/context/door_context.h"
#include "door/editor/editor_loop.h"
#include "door/main/door_commands.h"
#include "door/save/message_save.h"
#include "door/screen/layout.h"
#include "door/text/text_store.h"
#include "kit/testing/scripted_kit.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr int text_lines = 450;
constexpr int line_limit = 500;
constexpr int screen_rows = 25;

const std::string prose =
    "Callers on real modems feel every byte an editor sends, and every instruction it spends on a "
    "key is time the next caller waits for. The text store keeps the message in one block and "
    "re-wraps the paragraph in place after each edit, so that the words move down as the caller "
    "types past the margin. What a key costs should depend on the line being edited and on the "
    "lines a wrap really changes, never on how much text stands after the cursor. A sysop with a "
    "busy board and a slow machine sees the difference at once when many callers write at the "
    "same time, and a caller on a laggy link feels it in every word typed. ";

// A paragraph of prose, wrapped by the door into six lines, the last one short.
const std::string paragraph = prose.substr(0, 440) + "\r\n";
// The list of short lines in the middle of the text, where a line is deleted or two are joined.
const std::string short_lines = "Regards,\r\nJo\r\nSysop of the board\r\nLewisville, Tx.\r\n";
constexpr int paragraphs = 74;

// The text: paragraphs of prose, wrapped by the door as a caller's typing wraps them, and the
// short lines after the middle paragraph (lines 228 to 231), 450 lines in all (the last two
// empty: the text ends with a hard return).
void set_prose_text(TextStore& store, EditCursor& cursor)
{
    std::string text;
    for (int count = 0; count < paragraphs; ++count)
        text += paragraph + (count == paragraphs / 2 ? short_lines : "");
    set_text(store, cursor, "");
    insert_bytes(store, 0, 0, text);
}

// Where the cursor starts: column 1 of line 0 with the window at the top; column 1 of the second
// short line in the middle of the text, on the middle row of the window; after the last
// character, the window showing the end.
enum class Place { top, middle, end };

constexpr int middle_line = 229; // the second of the short lines

struct Setup {
    Place place = Place::top;
    bool line_operations = true;
    std::string clipboard; // a block copied before
};

// What each chunk of keys cost, in the order fed.
struct Run {
    std::vector<size_t> bytes;
    std::vector<int> writes;
    double seconds = 0; // of processor time for the keys and the start-up

    size_t bytes_from(size_t first) const
    {
        return std::accumulate(bytes.begin() + static_cast<long>(first), bytes.end(), size_t{0});
    }
    int writes_from(size_t first) const
    {
        return std::accumulate(writes.begin() + static_cast<long>(first), writes.end(), 0);
    }
};

void place_cursor(DoorContext& door, Place place)
{
    EditCursor& cursor = door.cursor;
    const int last = door.text.line_count() - 1;
    const int window = window_lines(screen_rows);
    cursor.line = static_cast<int16_t>(place == Place::top ? 0 : place == Place::middle ? middle_line : last);
    cursor.top_line = static_cast<int16_t>(place == Place::top      ? 0
                                           : place == Place::middle ? middle_line - window / 2
                                                                    : last - window + 1);
    cursor.column = static_cast<int16_t>(place == Place::end ? visible_length(door.text, last) + 1 : 1);
    cursor.bottom_line = bottom_line_for(door.text, cursor.top_line, screen_rows);
}

// One door run: the text, the cursor, the chunks of keys (each after a pause), then the caller
// hangs up. The start-up screen goes out before the first chunk and is not counted.
Run run_door(const Setup& setup, const std::vector<std::string>& chunks)
{
    ScriptedKitOptions options;
    options.local = false;
    options.screen_rows = screen_rows;
    ScriptedKit scripted(options);
    DoorContext door(scripted.kit());
    door.settings.screen_rows = screen_rows;
    door.settings.max_lines = line_limit;
    door.settings.line_operations = setup.line_operations;
    door.settings.node_dir = "/nonexistent-scrivlet-bench/";
    door.settings.external_dir = SCRIV_SOURCE_DIR "/share/";
    for (size_t i = 0; i < door.settings.help_files.size(); ++i)
        door.settings.help_files[i] = door.settings.external_dir + "SVHELP" +
                                      (i < 9 ? "0" : "") + std::to_string(i + 1) + ".HLP";
    door.wall_clock = [] { return std::time_t{1766570400}; };
    allocate_text(door.text, door.cursor, line_limit);
    set_prose_text(door.text, door.cursor);
    place_cursor(door, setup.place);
    if (!setup.clipboard.empty()) {
        door.clipboard.bytes = setup.clipboard;
        door.clipboard.present = true;
    }
    for (const std::string& chunk : chunks)
        scripted.feed(chunk);
    const std::clock_t began = std::clock();
    finish_message(door, run_editor(door, door_commands()));
    Run run;
    run.seconds = static_cast<double>(std::clock() - began) / CLOCKS_PER_SEC;
    std::vector<size_t> sent = scripted.sent_before_chunks();
    std::vector<int> writes = scripted.writes_before_chunks();
    sent.push_back(scripted.sent().size());
    writes.push_back(scripted.writes());
    for (size_t chunk = 0; chunk + 1 < sent.size(); ++chunk) {
        run.bytes.push_back(sent[chunk + 1] - sent[chunk]);
        run.writes.push_back(writes[chunk + 1] - writes[chunk]);
    }
    return run;
}

std::vector<std::string> one_key_each(std::string_view keys)
{
    std::vector<std::string> chunks;
    for (char key : keys)
        chunks.emplace_back(1, key);
    return chunks;
}

struct Figures {
    double goal = 0;
    double vim = 0;  // vim with TERM=ansi, measured side by side (0: not measured)
    double nano = 0; // nano with TERM=ansi
    double before = 0; // this door before the line operations and the held output
};

void report(benchmark::State& state, double bytes, double writes_per_key, const Figures& figures)
{
    state.counters["bytes"] = bytes;
    state.counters["goal"] = figures.goal;
    if (figures.vim > 0)
        state.counters["vim"] = figures.vim;
    if (figures.nano > 0)
        state.counters["nano"] = figures.nano;
    if (figures.before > 0)
        state.counters["before"] = figures.before;
    state.counters["writes_per_key"] = writes_per_key;
}

// A line opened where the cursor is (Ctrl-J; Enter at the end of the text), then 600 characters
// of prose typed one at a time, its words wrapping: the bytes per typed character (the opening
// key not counted).
void bytes_per_typed_character(benchmark::State& state, Place place, bool line_operations)
{
    std::vector<std::string> chunks = one_key_each(prose.substr(0, 600));
    chunks.insert(chunks.begin(), place == Place::end ? "\r" : "\n");
    Run run;
    for (auto _ : state)
        run = run_door({place, line_operations, ""}, chunks);
    const double typed = static_cast<double>(chunks.size() - 1);
    report(state, static_cast<double>(run.bytes_from(1)) / typed, run.writes_from(1) / typed,
           {1.2, place == Place::end ? 0 : 1.77, place == Place::end ? 0 : 16.2,
            place == Place::end ? 1.53 : 15.1});
}
BENCHMARK_CAPTURE(bytes_per_typed_character, on_a_line_opened_at_the_top, Place::top, true)
    ->Iterations(1);
BENCHMARK_CAPTURE(bytes_per_typed_character, on_a_line_opened_in_the_middle, Place::middle, true)
    ->Iterations(1);
BENCHMARK_CAPTURE(bytes_per_typed_character, at_the_end, Place::end, true)->Iterations(1);
BENCHMARK_CAPTURE(bytes_per_typed_character, at_the_top_with_NOLINEOPS, Place::top, false)
    ->Iterations(1);

// One key on the second of the short lines, on the middle row of the window: Ctrl-Y deletes the
// line, Backspace at column 1 joins it to the short line above. The lines below move up and the
// line after the window comes into view at its bottom: its characters are part of the bytes,
// shown beside them.
void bytes_in_the_middle_of_the_window(benchmark::State& state, std::string key, Figures figures)
{
    Run run;
    for (auto _ : state)
        run = run_door({Place::middle, true, ""}, {key});
    report(state, static_cast<double>(run.bytes_from(0)), run.writes_from(0), figures);
    TextStore text;
    EditCursor cursor;
    allocate_text(text, cursor, line_limit);
    set_prose_text(text, cursor);
    const int window = window_lines(screen_rows);
    state.counters["line_coming_into_view"] =
        visible_length(text, middle_line - window / 2 + window);
}
BENCHMARK_CAPTURE(bytes_in_the_middle_of_the_window, to_delete_a_line, "\x19",
                  Figures{60, 92, 1557, 1553})
    ->Iterations(1);
BENCHMARK_CAPTURE(bytes_in_the_middle_of_the_window, to_join_two_lines, "\b", Figures{60, 0, 0, 0})
    ->Iterations(1);

// A block of n lines pasted in the middle of the window (Ctrl-B, P, Enter where the cursor is,
// Esc): the bytes of the Enter that pastes it (the block menu's prompt coming back included),
// against the characters of the pasted lines that come into view.
void bytes_to_paste_a_block_of_lines(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const int rows_from_cursor = window_lines(screen_rows) - window_lines(screen_rows) / 2;
    std::string block;
    size_t visible = 0;
    for (int line = 0; line < lines; ++line) {
        const std::string text = "pasted line " + std::to_string(line) + " of the block";
        block += text + "\r\n";
        if (line < rows_from_cursor)
            visible += text.size();
    }
    Run run;
    for (auto _ : state)
        run = run_door({Place::middle, true, block}, {"\x02", "p", "\r", "\x1b"});
    report(state, static_cast<double>(run.bytes[2]), run.writes[2], {static_cast<double>(visible)});
}
BENCHMARK(bytes_to_paste_a_block_of_lines)->Arg(3)->Arg(10)->Arg(40)->Iterations(1);

// 200 KB of prose arriving at once at the end of the text: the text fills up to its limit, the
// rest is left out, and the screen goes out once it has caught up.
void bytes_sent_back_for_a_200_KB_paste(benchmark::State& state)
{
    std::string paste;
    while (paste.size() < 200 * 1024)
        paste += prose;
    paste.resize(200 * 1024);
    Run run;
    for (auto _ : state)
        run = run_door({Place::end, true, ""}, {paste});
    report(state, static_cast<double>(run.bytes_from(0)), run.writes_from(0),
           {2077, 2077, 3214, 63480});
}
BENCHMARK(bytes_sent_back_for_a_200_KB_paste)->Iterations(1);

// Ctrl-P, G for the general help, a key to leave it and Esc to leave the topics: the editing
// screen drawn again.
void bytes_to_open_and_close_a_help_screen(benchmark::State& state)
{
    const std::vector<std::string> chunks = {"\x10", "g", " ", "\x1b"};
    Run run;
    for (auto _ : state)
        run = run_door({Place::middle, true, ""}, chunks);
    report(state, static_cast<double>(run.bytes_from(0)),
           run.writes_from(0) / static_cast<double>(chunks.size()), {3564, 3564, 3713, 4746});
}
BENCHMARK(bytes_to_open_and_close_a_help_screen)->Iterations(1);

// Processor time of one typed key (prose with wraps) on a line opened at the top, in the middle
// and at the end: the run with the keys less the run without them, per key.
void processor_time_per_typed_key(benchmark::State& state, Place place)
{
    std::vector<std::string> chunks = one_key_each(prose.substr(0, 600));
    const std::string opening = place == Place::end ? "\r" : "\n";
    chunks.insert(chunks.begin(), opening);
    for (auto _ : state) {
        const Run with = run_door({place, true, ""}, chunks);
        const Run without = run_door({place, true, ""}, {opening});
        state.SetIterationTime((with.seconds - without.seconds) / 600);
    }
}
BENCHMARK_CAPTURE(processor_time_per_typed_key, at_the_top, Place::top)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(processor_time_per_typed_key, in_the_middle, Place::middle)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(processor_time_per_typed_key, at_the_end, Place::end)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

} // namespace
