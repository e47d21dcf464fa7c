// The block command menu and its four commands. Copy and Cut fill the clipboard, Erase and Paste
// leave it as it is; every change to the text goes through the text store's bulk splices, which
// keep its invariants and refuse a change that would not fit its capacity or line limit.
#include "door/commands/blocks.h"

#include "common/control_codes.h"
#include "door/commands/block_marking.h"
#include "door/commands/help.h"
#include "door/editor/left_out_message.h"
#include "door/commands/loaded_text.h"
#include "door/editor/cursor_motion.h"
#include "door/screen/menu_character.h"
#include "door/screen/screen.h"

#include <algorithm>

namespace {

constexpr uint32_t done_message_ms = 2000;
constexpr uint32_t empty_clipboard_ms = 5000;
constexpr int block_help_file = 2;
constexpr int menu_cursor_column = 41;

void draw_menu_prompt(DoorContext& door)
{
    kit_hold_output(door.kit);
    clear_prompt_line(door);
    kit_set_attribute(door.kit, door.settings.bold_menu_colour);
    kit_put_string(door.kit, " Block Command : ");
    draw_hotkey_text(door, "^Copy  Cu^t  ^Erase  ^Paste  ^Help", door.settings.normal_menu_colour,
                     door.settings.bold_menu_colour);
    kit_release_output(door.kit);
}

void show_done(DoorContext& door, std::string_view message)
{
    clear_prompt_line(door);
    kit_put_string(door.kit, message);
    kit_sleep(door.kit, done_message_ms);
}

std::string block_bytes(const TextStore& text, const BlockRange& range)
{
    const auto* first = reinterpret_cast<const char*>(text.buffer().data() + range.start);
    return std::string(first, range.length);
}

// The window after the text lost lines: a last line above the window brings the window up, the
// bottom line and the cursor stay inside the text.
void settle_window_after_cut(DoorContext& door)
{
    EditCursor& cursor = door.cursor;
    const int last = door.text.line_count() - 1;
    if (last < cursor.top_line) {
        int top = std::max(0, cursor.top_line - 5);
        if (top > last) // more than five lines went: show the text's last lines
            top = std::max(0, last - 4);
        cursor.top_line = static_cast<int16_t>(top);
    }
    cursor.bottom_line = bottom_line_for(door.text, cursor.top_line, door.settings.screen_rows);
    cursor.line = std::min(cursor.line, cursor.bottom_line);
    clamp_column(door);
}

enum class Keep { clipboard, nothing };

// Cut and Erase: the block leaves the text, re-wrapped from the first line.
void remove_block(DoorContext& door, Keep keep)
{
    const std::optional<BlockRange> range = mark_block(door);
    if (!range || range->length == 0)
        return;
    std::string bytes = block_bytes(door.text, *range);
    kit_sleep(door.kit, 0);
    if (!erase_bytes(door.text, 0, range->start, range->length)) {
        kit_put_char(door.kit, control_code::bell); // the re-wrapped rest would not fit the line limit
        return;
    }
    kit_sleep(door.kit, 0);
    if (keep == Keep::clipboard) {
        door.clipboard.bytes = std::move(bytes);
        door.clipboard.present = true;
    }
    settle_window_after_cut(door);
    door.undo.step_done(door.text, door.cursor); // each cut or paste is undone by itself
    redraw_lines(door, door.cursor.top_line, door.cursor.bottom_line);
    show_done(door, keep == Keep::clipboard ? " Block copied to buffer."
                                            : " Block erased from text.");
}

void copy_block(DoorContext& door)
{
    release_block_clipboard(door);
    const std::optional<BlockRange> range = mark_block(door);
    if (!range || range->length == 0)
        return;
    door.clipboard.bytes = block_bytes(door.text, *range);
    door.clipboard.present = true;
    kit_sleep(door.kit, 0);
    show_done(door, " Block copied to buffer.");
}

void cut_block(DoorContext& door)
{
    release_block_clipboard(door);
    remove_block(door, Keep::clipboard);
}

void paste_block(DoorContext& door)
{
    if (!door.clipboard.present) {
        clear_prompt_line(door);
        draw_hotkey_text(door,
                         " Paste buffer is empty, use ^Copy or Cu^t before attempting to paste.",
                         door.settings.normal_menu_colour, door.settings.bold_menu_colour);
        kit_sleep(door.kit, empty_clipboard_ms);
        return;
    }
    draw_marking_prompt(door, " Place cursor at insert location and press <");
    const std::optional<uint32_t> point = choose_position(door, nullptr);
    if (!point)
        return;
    const bool pasted = insert_bytes(door.text, door.cursor.line, *point, door.clipboard.bytes);
    kit_sleep(door.kit, 0);
    if (!pasted) {
        // More than the capacity or the line limit allows: nothing of the block goes in.
        tell_left_out(door, {count_text_lines(door.clipboard.bytes), false}, "the block");
        return;
    }
    EditCursor& cursor = door.cursor;
    cursor.bottom_line = bottom_line_for(door.text, cursor.top_line, door.settings.screen_rows);
    cursor.line = std::min(cursor.line, cursor.bottom_line);
    clamp_column(door);
    door.undo.step_done(door.text, cursor);
    redraw_lines(door, cursor.line, cursor.bottom_line);
}

void block_help(DoorContext& door) { show_help_file(door, block_help_file); }

// Runs the command of a menu key; false for a key that is not one.
bool run_menu_key(DoorContext& door, Key key)
{
    switch (menu_character(key)) {
    case 'C': copy_block(door); return true;
    case 'T': cut_block(door); return true;
    case 'E': remove_block(door, Keep::nothing); return true;
    case 'P': paste_block(door); return true;
    case 'H': block_help(door); return true;
    default: return false;
    }
}

} // namespace

void release_block_clipboard(DoorContext& door)
{
    door.clipboard.bytes.clear();
    door.clipboard.bytes.shrink_to_fit();
    door.clipboard.present = false;
}

void block_command(DoorContext& door)
{
    int lines_seen = door.last_line_count_shown;
    draw_menu_prompt(door);
    for (;;) {
        if (door.text.line_count() != lines_seen) {
            draw_line_count(door);
            kit_set_cursor(door.kit, prompt_row, menu_cursor_column);
            lines_seen = door.text.line_count();
        }
        const Key key = kit_get_key(door.kit, true);
        if (key.is_none() || key == Key::escape)
            return; // no key: the run has ended
        run_menu_key(door, key);
        draw_menu_prompt(door);
    }
}
