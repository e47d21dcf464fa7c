// Random key streams into the editor's main loop over a scripted kit. After every key the text
// store's invariants must hold and the text area on screen must show the text; the run must end
// when the caller's keys run out (a lost carrier), however the keys left the prompts.
//
// Input: one byte of settings (bit 0 a local run, bits 1-2 the line limit, bit 3 a 23-row caller,
// bit 4 a search text, bit 5 no message header, bit 6 a starting text with quote lines, line break
// marks, fixed spaces and more lines than the window), then the keys, split into chunks at each NUL
// byte (the caller pauses between chunks, so a lone Esc is a chunk of its own).
#include "door/context/door_context.h"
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

void feed_chunks(ScriptedKit& scripted, const uint8_t* data, size_t size)
{
    std::string chunk;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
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
    feed_chunks(scripted, data + 1, size - 1);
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
