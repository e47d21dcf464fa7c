// Random key streams into the editor's main loop over a scripted kit. After every key the text
// store's invariants must hold and the text area on screen must show the text; the run must end
// when the caller's keys run out (a lost carrier), however the keys left the prompts.
//
// Input: one byte of settings (bit 0 a local run, bits 1-2 the line limit, bit 3 a 23-row caller,
// bit 4 a search text, bit 5 no message header, bit 6 a starting text with quote lines, line break
// marks, fixed spaces and more lines than the window, bit 7 a caller whose terminal is UTF-8 and
// whose window changes), then the keys, split into chunks at each NUL byte (the caller pauses
// between chunks, so a lone Esc is a chunk of its own). For the UTF-8 caller a byte 255, which
// UTF-8 never holds, and the byte after it are a window change instead: 6 to 69 rows (of that
// byte's low six bits), 80 columns, or 60 when its top bit is set (too narrow: output paused).
#include "door/context/door_context.h"
#include "door/screen/window_change.h"
#include "door/testing/text_invariants.h"
#include "door/testing/door_run.h"
#include "door/testing/screen_check.h"
#include "kit/testing/scripted_kit.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
constexpr int line_limits[] = {500, 40, 6, 2};

void fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "editor_keys: %s: %s\n", what, detail.c_str());
    std::abort();
}

std::string starting_text()
{
    std::string text = "> quoted line\r\n>> deeper > still quoted\r\nab> c\r\n";
    text += "plain\x02\x02text\xff"
            "after the mark\r\n\x01rred\x01n\r\n";
    for (int i = 0; i < 30; ++i)
        text += "the line number " + std::to_string(i) + " of a longer text\n";
    return text + std::string(78, 'w') + "\r\n";
}

void configure(DoorContext& door, uint8_t flags)
{
    DoorSettings& settings = door.settings;
    settings.local_mode = (flags & 1) != 0;
    settings.max_lines = line_limits[(flags >> 1) & 3];
    settings.screen_rows = (flags & 8) != 0 ? 23 : 25;
    // Nothing is written: a save fails and ends the run, the spell check finds no dictionary.
    settings.load_path = "/nonexistent-scrivlet-fuzz/MSGTMP";
    settings.node_dir = "/nonexistent-scrivlet-fuzz/";
    settings.external_dir = "/nonexistent-scrivlet-fuzz/";
    door.header.header_present = (flags & 0x20) == 0;
    if ((flags & 0x10) != 0)
        door.search_text = "the";
    door.macros.macros[0] = "Hello ";
    door.macros.macros[1] = std::string(70, 'm');
    door.macros.macros[10] = "\x01r red \x01n";
    door.macros.count = 12;
    if ((flags & 0x40) != 0 && allocate_text(door.text, door.cursor, settings.max_lines))
        set_text(door.text, door.cursor, starting_text());
}

void feed_chunks(ScriptedKit& scripted, const uint8_t* data, size_t size, bool window_changes)
{
    std::string chunk;
    for (size_t i = 0; i < size; ++i) {
        if (window_changes && data[i] == 0xFF && i + 1 < size) {
            scripted.feed(chunk);
            chunk.clear();
            const uint8_t size_byte = data[++i];
            scripted.feed_window(6 + (size_byte & 0x3F), (size_byte & 0x80) != 0 ? 60 : 80);
        } else if (data[i] == 0) {
            scripted.feed(chunk);
            chunk.clear();
        } else {
            chunk += static_cast<char>(data[i]);
        }
    }
    scripted.feed(chunk);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    ScriptedKitOptions options;
    options.local = (data[0] & 1) != 0;
    options.screen_rows = (data[0] & 8) != 0 ? 23 : 25;
    ScriptedKit scripted(options);
    scripted.kit().door_control.clear_on_exit = false;
    DoorContext door(scripted.kit());
    configure(door, data[0]);
    const bool utf8_caller = (data[0] & 0x80) != 0;
    if (utf8_caller) {
        kit_set_caller_charset(scripted.kit(), CallerCharset::utf8);
        scripted.kit().door_control.window_changed_hook = [&door] { follow_window_change(door); };
    }
    feed_chunks(scripted, data + 1, size - 1, utf8_caller);
    // Every byte is at most one key, and a slash command or graphics code adds one pending key.
    const size_t key_limit = 2 * size + 8;
    size_t keys = 0;
    run_door_editor(door, [&] {
        if (++keys > key_limit)
            fail("more keys than input", std::to_string(keys));
        const std::string text = check_invariants(door.text, door.cursor);
        if (!text.empty())
            fail("text", text);
        if (!kit_ended(door.kit)) {
            const std::string screen = check_text_area(door);
            if (!screen.empty())
                fail("screen", screen);
        }
    });
    if (!kit_ended(scripted.kit()))
        fail("run", "the editor returned while the caller was on line");
    return 0;
}
