#include "door/commands/upload.h"

#include "door/editor/left_out_message.h"
#include "door/commands/loaded_text.h"
#include "door/commands/upload_filter.h"
#include "door/screen/screen.h"

#include <string_view>

namespace {

constexpr std::string_view upload_prompt = " ASCII upload active (press CTRL-Z to deactivate) : ";

// What has arrived so far and the counter shown for it.
struct UploadProgress {
    std::string received; // filtered bytes
    UploadControlFilter controls;
    std::string passed; // what the control filter let through of the last byte
    TransferFilter filter;
    int block_bytes = 0;
    int kilobytes = 0;
    bool ended_by_caller = false; // Ctrl-Z (or the end of the run), not the room running out
};

void show_upload_prompt(DoorContext& door)
{
    kit_set_attribute(door.kit, door.settings.normal_menu_colour);
    kit_set_cursor(door.kit, prompt_row, 1);
    kit_clear_to_eol(door.kit);
    kit_put_string(door.kit, upload_prompt);
    kit_set_attribute(door.kit, door.settings.bold_menu_colour);
    kit_put_string(door.kit, upload_counter_text(0));
}

void count_kilobyte(DoorContext& door, UploadProgress& progress)
{
    const int shown_length = static_cast<int>(upload_counter_text(progress.kilobytes).size());
    ++progress.kilobytes;
    move_cursor(door, CursorDirection::left, shown_length);
    kit_clear_to_eol(door.kit);
    kit_put_string(door.kit, upload_counter_text(progress.kilobytes));
}

void receive_bytes(DoorContext& door, UploadProgress& progress, size_t room)
{
    while (progress.received.size() < room) {
        const Key key = kit_get_key(door.kit, true);
        if (key.is_none() || key == upload_end_key) {
            progress.ended_by_caller = true;
            return;
        }
        if (!key.is_character())
            continue; // typed ahead before the upload began: a key, not a byte of the text
        progress.controls.feed(key.character, progress.passed);
        progress.filter.feed(progress.passed, progress.received);
        progress.passed.clear();
        if (++progress.block_bytes == upload_block_size) {
            progress.block_bytes = 0;
            count_kilobyte(door, progress);
        }
    }
}

// Receives until Ctrl-Z, the end of the run, or until the bytes fill the room left in the text.
// The bytes come raw, so that a text's ANSI codes and DEL bytes are kept as they were sent.
void receive(DoorContext& door, UploadProgress& progress, size_t room)
{
    kit_set_raw_input(door.kit, true);
    receive_bytes(door, progress, room);
    kit_set_raw_input(door.kit, false);
}

} // namespace

std::string upload_counter_text(int kilobytes) { return std::to_string(kilobytes) + "k"; }

void ascii_upload(DoorContext& door)
{
    show_upload_prompt(door);
    UploadProgress progress;
    const TextStore& text = door.text;
    const size_t room = text.capacity() > text.length() + 1 ? text.capacity() - 1 - text.length() : 0;
    receive(door, progress, room);
    progress.controls.finish();
    progress.filter.finish(progress.received);
    kit_put_string(door.kit, "\a\a\a");
    const size_t kept =
        insert_transfer_text(door.text, door.cursor, progress.received, door.settings.screen_rows);
    kit_set_attribute(door.kit, door.settings.main_text_colour);
    redraw_lines(door, door.cursor.line, door.cursor.bottom_line);
    // An upload the room stopped may have had more to come.
    const LinesLeftOut left_out{lines_left_out(progress.received, kept),
                                !progress.ended_by_caller};
    tell_left_out(door, left_out, "the upload");
}
