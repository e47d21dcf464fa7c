/*
 * Runs the door editor on scripted input and checks its text after each dispatched key. The
 * constructor builds a scripted kit, hands it to the door and sets the door up; a test then places
 * text and cursor with set_text, queues input with feed or idle, and calls run. The callback in
 * run checks the state and records the cursor, while marked_text and row_text turn the outcome
 * into strings to compare.
 */
#include "door/testing/door_fixture.h"
#include "door/testing/text_invariants.h"

#include "door/screen/layout.h"
#include "door/screen/window_change.h"
#include "door/testing/door_run.h"
#include "door/testing/screen_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace
{
ScriptedKitOptions kit_options_for(const DoorFixtureOptions& options)
{
    ScriptedKitOptions kit;
    kit.local = options.local;
    kit.del_is_delete = options.del_is_delete;
    return kit;
}

// The clock and the Ctrl-A date codes read local time; tests read it in UTC.
void use_utc()
{
    setenv("TZ", "UTC", 1);
    // setenv alone changes only the environment; tzset makes the C library take up the new zone,
    // for the whole process.
    tzset();
}
} // namespace

// Takes a capital letter: 'A' gives byte 1 and 'Z' gives 26, but 'a' would give 33, a printable
// '!'.
std::string keys::ctrl(char letter)
{
    return std::string(1, static_cast<char>(letter - 'A' + 1));
}

// The door needs the scripted kit, which needs kit_options. Members initialise in declaration
// order, so the class must declare them in this order.
DoorFixture::DoorFixture(DoorFixtureOptions options)
    : kit_options(kit_options_for(options)), scripted(kit_options), door(scripted.kit())
{
    use_utc();
    scripted.kit().door_control.clear_on_exit = false; // the screen stays readable after the run
    scripted.kit().door_control.window_changed_hook = [this] { follow_window_change(door); };
    DoorSettings& settings = door.settings;
    settings.max_lines = options.max_lines;
    settings.local_mode = options.local;
    settings.screen_rows = 25;
    settings.sysop_access = options.local;
    settings.load_path = "";
    settings.node_dir = "/nonexistent-scrivlet-node/"; // no quote source, no message file
    settings.external_dir = "/nonexistent-scrivlet-files/"; // no dictionary is made anywhere
    // Numbers are padded to two digits: index 0 gives SVHELP01.HLP and index 9 gives SVHELP10.HLP.
    for (size_t i = 0; i < settings.help_files.size(); ++i)
        settings.help_files[i] =
            "SVHELP" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1) + ".HLP";
    door.header.header_present = options.header_present;
    door.header.subject = "Fixture subject";
    door.header.to = "All";
    allocate_text(door.text, door.cursor, settings.max_lines);
}

// Only the first mark is removed, and its offset becomes the cursor position; without one, the
// cursor goes just past the last line's visible text.
void DoorFixture::set_text(std::string_view marked, int top_line, char mark)
{
    const size_t at = marked.find(mark);
    std::string bytes(marked);
    if (at != std::string::npos)
        bytes.erase(at, 1);
    ::set_text(door.text, door.cursor, bytes);
    const int last = door.text.line_count() - 1;
    const uint32_t position =
        at == std::string::npos
            ? line_start(door.text, last) + static_cast<uint32_t>(visible_length(door.text, last))
            : static_cast<uint32_t>(at);
    EditCursor& cursor = door.cursor;
    cursor.line = 0;
    while (cursor.line + 1 < door.text.line_count() &&
           line_start(door.text, cursor.line + 1) <= position)
        ++cursor.line;
    cursor.column = static_cast<int16_t>(position - line_start(door.text, cursor.line) + 1);
    const int rows = door.settings.screen_rows;
    if (top_line < 0)
        top_line = std::max(0, cursor.line - (window_lines(rows) - 1));
    cursor.top_line = static_cast<int16_t>(top_line);
    cursor.bottom_line = bottom_line_for(door.text, top_line, rows);
}

std::string DoorFixture::marked_text(char mark) const
{
    std::string bytes = text_bytes(door.text);
    const uint32_t position =
        line_start(door.text, door.cursor.line) + static_cast<uint32_t>(door.cursor.column - 1);
    bytes.insert(position, 1, mark);
    return bytes;
}

void DoorFixture::type(std::initializer_list<std::string_view> chunks)
{
    feed(chunks);
    run();
}

void DoorFixture::feed(std::initializer_list<std::string_view> chunks)
{
    for (std::string_view chunk : chunks)
        scripted.feed(chunk);
}

void DoorFixture::feed(const std::vector<std::string>& chunks)
{
    for (const std::string& chunk : chunks)
        scripted.feed(chunk);
}

void DoorFixture::run()
{
    // Failed expectations don't stop the run. after_key comes last, so it sees the updated count
    // and cursor fields.
    run_door_editor(door, [this] {
        ++keys_dispatched;
        const std::string text = check_invariants(door.text, door.cursor);
        EXPECT_EQ(text, "") << "after key " << keys_dispatched;
        if (check_screen && !kit_ended(door.kit)) {
            const std::string screen = check_text_area(door);
            EXPECT_EQ(screen, "") << "after key " << keys_dispatched;
        }
        cursor_row = scripted.cursor_row();
        cursor_column = scripted.cursor_column();
        if (after_key)
            after_key(keys_dispatched);
    });
}

void DoorFixture::idle(int milliseconds)
{
    constexpr int chunk_pause_ms = 300;
    // The bound is inclusive, so 0 queues one chunk and 1000 queues four. Time passes only once
    // run reads them.
    for (int waited = 0; waited <= milliseconds; waited += chunk_pause_ms)
        scripted.feed("\x1c"); // Ctrl-\, which nothing of the door takes
}

std::string DoorFixture::row_text(int row) const
{
    std::string text = scripted.row(row);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

bool was_sent(const DoorFixture& fixture, std::string_view text)
{
    return fixture.scripted.showed(text);
}

// The ending also follows the last line; a count of zero gives an empty string.
std::string numbered_lines(int count, std::string_view end)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i) + std::string(end);
    return text;
}
