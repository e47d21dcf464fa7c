// The door's single event loop: one key per iteration, dispatched to a movement, an editing
// operation of the text store (followed by the least screen update that shows it), a prompt, or a
// command of another part.
#include "door/editor/editor_loop.h"

#include "common/control_codes.h"
#include "common/key.h"
#include "door/editor/cursor_motion.h"
#include "door/editor/editor_actions.h"
#include "door/editor/hot_keys.h"
#include "door/screen/screen.h"
#include "door/screen/text_area_update.h"

#include <algorithm>

namespace
{
constexpr uint8_t plain_attribute = 7;
constexpr int macro_keys_per_group = 10;

using EditOperation = EditResult (*)(TextStore&, EditCursor&);
using EditDisplay = void (*)(DoorContext&, const EditBefore&, const EditResult&);

// The macro slot of a function key: F1-F10 are slots 0-9, Shift-, Ctrl- and Alt-F1-F10 10-39 (a
// local sysop only); -1 for any other key, -2 for a function key the caller may not use.
int macro_slot(Key key, bool local)
{
    static constexpr uint8_t group_modifiers[] = {0, Key::shift, Key::ctrl, Key::alt};
    const int number = key.function_number();
    if (number == 0 || number > macro_keys_per_group)
        return -1;
    for (int group = 0; group < 4; ++group) {
        if (key.modifiers != group_modifiers[group])
            continue;
        if (group > 0 && !local)
            return -2;
        return group * macro_keys_per_group + number - 1;
    }
    return -1;
}

void edit(DoorContext& door, EditOperation operation, EditDisplay display)
{
    const EditBefore before = capture_edit_state(door);
    const EditResult result = operation(door.text, door.cursor);
    if (result.bell)
        kit_put_char(door.kit, control_code::bell);
    display(door, before, result);
}

// A character the full text refuses (the last line at its 78th column, or no room left) joins the
// run of refused keys.
void type_character(DoorContext& door, LoopState& loop, uint8_t character)
{
    if (full_text_holds_characters(loop)) {
        refuse_for_full_text(loop, false);
        return;
    }
    const EditBefore before = capture_edit_state(door);
    const EditResult result = type_key(door.text, door.cursor, character);
    if (!result.applied) {
        refuse_for_full_text(loop, false);
        return;
    }
    show_typing(door, before, result);
}

void type_macro(DoorContext& door, int slot)
{
    if (slot < 0 || slot >= door.macros.count) {
        kit_put_char(door.kit, control_code::bell);
        return;
    }
    const EditBefore before = capture_edit_state(door);
    show_typing(
        door, before,
        insert_macro(door.text, door.cursor, door.macros.macros[static_cast<size_t>(slot)]));
}

void toggle_insert_mode(DoorContext& door, LoopState&)
{
    door.text.set_insert_mode(!door.text.insert_mode());
    draw_insert_mode(door);
    place_cursor(door);
}

// Enter and Ctrl-J are refused only when the text has no room for another line: the refusal joins
// the run of refused keys, which rings the bell once for all of them.
void add_line(DoorContext& door, LoopState& loop, EditOperation operation, EditDisplay display)
{
    const EditBefore before = capture_edit_state(door);
    const EditResult result = operation(door.text, door.cursor);
    if (!result.applied) {
        refuse_for_full_text(loop, true);
        return;
    }
    display(door, before, result);
}

void press_enter(DoorContext& door, LoopState& loop)
{
    if (!run_slash_command(door, loop))
        add_line(door, loop, split_line, show_split);
}

void open_line_key(DoorContext& door, LoopState& loop)
{
    add_line(door, loop, open_line, show_line_change);
}

template <EditOperation operation, EditDisplay display>
void edit_key(DoorContext& door, LoopState&)
{
    edit(door, operation, display);
}

void find_next_key(DoorContext& door, LoopState&)
{
    find_next(door);
}

void redraw_key(DoorContext& door, LoopState&)
{
    redraw_screen(door);
}

struct KeyBinding {
    Key key;
    void (*action)(DoorContext&, LoopState&);
};

// Every key of the main loop but the cursor movements (move_by_key, which the block marking
// shares), the function-key macros and the keys that type themselves.
constexpr KeyBinding key_map[] = {
    {Key::del, edit_key<delete_char, show_deletion>},
    {Key::backspace, edit_key<backspace, show_deletion>},
    {Key::enter, press_enter},
    {ctrl_key('J'), open_line_key},
    {ctrl_key('Y'), edit_key<delete_line, show_line_change>},
    {ctrl_key('C'), edit_key<centre_line, show_line_change>},
    {ctrl_key('T'), edit_key<right_justify, show_line_change>},
    {ctrl_key('D'), find_next_key},
    {ctrl_key('G'), graphics_entry},
    {ctrl_key('O'), save_prompt},
    {ctrl_key('Q'), quit_prompt},
    {ctrl_key('R'), redraw_key},
    {Key::insert, toggle_insert_mode},
    {ctrl_key('V'), toggle_insert_mode},
    {ctrl_key('B'), block_key},
    {ctrl_key('S'), search_key},
    {ctrl_key('K'), spell_check_key},
    {ctrl_key('W'), view_key},
    {ctrl_key('U'), quote_key},
    {ctrl_key('P'), help_key},
    {ctrl_key('F'), file_menu_key},
    {Key::escape, file_menu_key},
    {ctrl_key('L'), undo_key},
    {character_key(control_code::ctrl_caret), redo_key},
};

// Runs the key's binding; false for a key the table does not hold.
bool run_bound_key(DoorContext& door, LoopState& loop, Key key)
{
    const KeyBinding* binding = find_key(key_map, key);
    if (binding == nullptr)
        return false;
    binding->action(door, loop);
    return true;
}

// Runs the key; the character it typed, or 0 for any other key (the undo history groups typing).
uint8_t dispatch(DoorContext& door, LoopState& loop, Key key)
{
    const int slot = macro_slot(key, door.settings.local_mode);
    if (slot >= 0) {
        type_macro(door, slot);
        return 0;
    }
    if (slot == -2 || move_by_key(door, key) || run_bound_key(door, loop, key))
        return 0;
    if (!is_text_key(key)) {
        // ì (141) and 255 are characters on a CP437 caller's screen that the text cannot hold:
        // refused with the bell, as a UTF-8 caller's are, never dropped without a word.
        if (key.is_character() && key.character >= 128)
            kit_put_char(door.kit, control_code::bell);
        return 0;
    }
    type_character(door, loop, key.character);
    return key.character;
}

// -F at start-up: the file is loaded and the window shows its end, the cursor after its last
// character.
void load_option_file(DoorContext& door, const EditorCommands& commands)
{
    kit_set_cursor(door.kit, prompt_row, 1);
    commands.load_message_file(door, door.settings.load_path);
    EditCursor& cursor = door.cursor;
    const int count = door.text.line_count();
    cursor.top_line =
        static_cast<int16_t>(count < window_height(door) ? 0 : std::max(0, count - 7));
    cursor.line = static_cast<int16_t>(count - 1);
    cursor.bottom_line = cursor.line;
    cursor.column = static_cast<int16_t>(visible_length(door.text, cursor.line) + 1);
}

void refuse_for_memory(DoorContext& door)
{
    kit_set_attribute(door.kit, plain_attribute);
    kit_clear_screen(door.kit);
    kit_put_string(door.kit, "Not enough memory, program aborted!\r\n");
    // start_editor returns false after this, so run_editor leaves without entering the loop if the
    // call comes back.
    kit_exit(door.kit, 1, 0);
}

bool start_editor(DoorContext& door, const EditorCommands& commands)
{
    door.saved_key_chat = door.kit.door_control.key_chat;
    door.saved_key_shell = door.kit.door_control.key_shell;
    hot_keys_off(door);
    door.kit.door_control.line_operations = door.settings.line_operations;
    door.settings.screen_rows = std::max(door.settings.screen_rows, minimum_screen_rows);
    // The kit's screen model holds every row the editor draws on.
    if (kit_screen(door.kit).rows < door.settings.screen_rows)
        kit_set_screen_rows(door.kit, door.settings.screen_rows);
    // A text already in the store (a test's) is edited as it stands.
    if (!door.text.allocated() && !allocate_text(door.text, door.cursor, door.settings.max_lines)) {
        refuse_for_memory(door);
        return false;
    }
    kit_set_attribute(door.kit, door.settings.main_text_colour);
    kit_clear_screen(door.kit);
    draw_title_line(door);
    draw_bottom_lines(door);
    if (door.settings.load_path_from_option)
        load_option_file(door, commands);
    // The header before the text, so that the caller's colours are the text's when editing
    // begins; drawn again after the start's questions, which send only what they changed.
    draw_prompt_header(door);
    normalise_window(door);
    if (door.text.length() > 1)
        redraw_lines(door, door.cursor.top_line, door.cursor.bottom_line);
    if (commands.before_editing && commands.before_editing(door)) {
        normalise_window(door);
        redraw_lines(door, door.cursor.top_line, door.cursor.bottom_line);
    }
    draw_prompt_header(door);
    if (door.text.line_count() != door.last_line_count_shown)
        draw_line_count(door);
    place_cursor(door);
    return true;
}

void show_line_count_if_changed(DoorContext& door)
{
    if (door.text.line_count() == door.last_line_count_shown)
        return;
    hot_keys_off(door);
    draw_line_count(door);
    place_cursor(door);
    hot_keys_on(door);
}

// While the caller types, a changed line count waits for a pause in the keys before it goes to
// the status line: sent on every word wrap it would cost a slow line more than the words of the
// new line (some 25 bytes of moves and colours for two digits). It goes out once no key has come
// for this long, and before a key a command left pending.
constexpr uint32_t line_count_pause_ms = 1000;

Key next_key(DoorContext& door, LoopState& loop)
{
    if (loop.pending) {
        show_line_count_if_changed(door);
        loop.pending = false;
        kit_sleep(door.kit, 0);
        return loop.pending_key;
    }
    Key key;
    if (door.text.line_count() != door.last_line_count_shown &&
        kit_get_input(door.kit, key, line_count_pause_ms, kit_input_no_control_synonyms))
        return key;
    show_line_count_if_changed(door);
    return kit_get_key(door.kit, true);
}
} // namespace

EditorExit run_editor(DoorContext& door, const EditorCommands& commands,
                      const std::function<void()>& after_key)
{
    if (!start_editor(door, commands))
        return EditorExit::run_ended;
    LoopState loop(commands);
    door.undo.attach(door.text); // the text as the editor starts is as far back as undo goes
    while (!kit_ended(door.kit) && !loop.finished) {
        hot_keys_on(door);
        const Key key = next_key(door, loop);
        if (kit_ended(door.kit))
            break;
        hot_keys_off(door);
        if (update_clock(door))
            place_cursor(door);
        put_back_full_text_message(door, loop);
        door.undo.begin(door.cursor);
        const uint8_t typed = dispatch(door, loop, key);
        door.undo.end(door.text, door.cursor, typed);
        tell_full_text(door, loop);
        if (commands.after_key && !loop.finished) {
            // What the key drew reaches the caller before the work that follows it (a draft
            // written to disk takes milliseconds), unless more keys are waiting.
            if (!kit_input_pending(door.kit))
                kit_flush_output(door.kit);
            commands.after_key(door);
        }
        if (after_key && !loop.finished)
            after_key();
    }
    return loop.finished ? loop.exit : EditorExit::run_ended;
}
