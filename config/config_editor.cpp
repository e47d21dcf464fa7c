/*
 * Runs the main menu: it draws the screen once, then reads keys that move the highlight, open an
 * entry or submenu, or end the run. EditorState carries the current item and references to the
 * caller's toolkit and record, so an accepted change is in that record at once, and later drawing
 * relies on state.item naming the highlighted label. A false result from an entry or submenu
 * travels up through act_on_item and becomes EditorEnd::stop. The write helpers near the end are
 * shared with the colour menu.
 */
#include "config/config_editor.h"

#include "config/menu_items.h"
#include "config/screen_colours.h"
#include "config/screen_images.h"
#include "config/value_entry.h"

#include <string>

namespace {

constexpr int help_column = 20; // row 25: the help line after " ESC = Exit/Save "

void put_image(Toolkit& toolkit, const ScreenImage& image)
{
    screen_put_rect(toolkit.screen, image.left, image.top, image.right, image.bottom, image.cells);
}

std::string value_text(const ConfigRecord& record, ItemKind kind)
{
    switch (kind) {
    case ItemKind::directory: return record.external_dir;
    case ItemKind::security: return std::to_string(record.sysop_security);
    case ItemKind::lines: return std::to_string(record.max_lines);
    case ItemKind::minutes: return std::to_string(record.inactivity_timeout);
    default: return {};
    }
}

// Fills entry_width columns, since text written over a longer value would leave the old tail
// standing: 50 over 120 would read 500.
void blank_field(Toolkit& toolkit, const MenuItem& item, uint8_t attribute)
{
    write_at(toolkit, value_column(item), item.row, attribute,
             std::string(static_cast<size_t>(item.entry_width), ' '));
}

void draw_main_screen(EditorState& state)
{
    Toolkit& toolkit = state.toolkit;
    screen_init(toolkit.screen);
    screen_cursor(toolkit.screen, CursorShape::hidden);
    screen_set_attribute(toolkit.screen, colour::selected);
    screen_clear(toolkit.screen);
    put_image(toolkit, background_image());
    put_image(toolkit, title_box_image());
    put_image(toolkit, main_menu_image());
    screen_goto(toolkit.screen, 1, 25);
    screen_set_attribute(toolkit.screen, colour::status_left);
    screen_clear_eol(toolkit.screen);
    screen_put_text(toolkit.screen, " ESC = Exit/Save \xB3");
    // The row was just cleared in white on cyan: the first help line is written over it, and
    // what it leaves free keeps that colour until the highlight moves.
    write_at(toolkit, help_column, 25, colour::status_help, menu_items[0].help);
    // Only items 0 to 3 hold typed values; these are the ones edit_entry handles.
    for (int item = 0; item < 4; ++item) {
        const MenuItem& entry = menu_items[static_cast<size_t>(item)];
        write_at(toolkit, value_column(entry), entry.row, colour::value,
                 value_text(state.record, entry.kind));
    }
    write_label(state, state.item, colour::selected);
}

void move_highlight(EditorState& state, int item)
{
    // The old label loses its highlight before state.item changes, because afterwards nothing
    // remembers which one it was.
    write_label(state, state.item, colour::label);
    state.item = item;
    write_label(state, state.item, colour::selected);
    write_help(state.toolkit, menu_items[static_cast<size_t>(item)].help);
}

// Stores an accepted number; false when the text is refused.
bool store_number(ConfigRecord& record, ItemKind kind, const std::string& text)
{
    // The record is assigned only when the accept function returns a value, so refused text leaves
    // the old number. Every kind but security and lines ends up as minutes, so a directory has to
    // be dealt with before the call, as apply_entry does.
    if (kind == ItemKind::security) {
        const auto value = accept_security(text);
        if (value)
            record.sysop_security = *value;
        return value.has_value();
    }
    if (kind == ItemKind::lines) {
        const auto value = accept_lines(text);
        if (value)
            record.max_lines = *value;
        return value.has_value();
    }
    const auto value = accept_minutes(text);
    if (value)
        record.inactivity_timeout = *value;
    return value.has_value();
}

// What the field shows after the entry.
std::string apply_entry(EditorState& state, const MenuItem& item, const std::string& text,
                        EditResult result)
{
    ConfigRecord& record = state.record;
    if (item.kind == ItemKind::directory) {
        // Any result but entered keeps the stored directory. The caller shows what the record
        // holds, so the normalised form replaces the typed one on the screen.
        if (result == EditResult::entered)
            record.external_dir = normalise_directory(text);
        return record.external_dir;
    }
    if (result != EditResult::entered)
        return value_text(record, item.kind);
    if (store_number(record, item.kind, text))
        return text; // as typed: "120abc" stays on the screen, 120 is stored
    // Reached only for text that was entered and refused; the old value returns to the field.
    screen_bell(state.toolkit);
    return value_text(record, item.kind);
}

// Enter on items 0-3; false when the run must end.
bool edit_entry(EditorState& state)
{
    Toolkit& toolkit = state.toolkit;
    const MenuItem& item = menu_items[static_cast<size_t>(state.item)];
    write_label(state, state.item, colour::label);
    blank_field(toolkit, item, colour::selected);
    // edit_line is given the stored value and leaves its outcome in the same string; the record
    // changes only later, in apply_entry.
    std::string text = value_text(state.record, item.kind);
    screen_goto(toolkit.screen, value_column(item), item.row);
    const EditResult result = edit_line(toolkit, text, static_cast<size_t>(item.entry_width));
    // The run is ending, so the field is not redrawn and the typed text is dropped.
    if (result == EditResult::stopped)
        return false;
    const std::string shown = apply_entry(state, item, text, result);
    blank_field(toolkit, item, colour::value);
    write_at(toolkit, value_column(item), item.row, colour::value, shown);
    write_label(state, state.item, colour::selected);
    return true;
}

bool act_on_item(EditorState& state)
{
    switch (menu_items[static_cast<size_t>(state.item)].kind) {
    case ItemKind::colours: return run_colour_menu(state);
    case ItemKind::personality:
    case ItemKind::dictionaries:
    case ItemKind::swap: return run_pick_menu(state);
    default: return edit_entry(state);
    }
}

// The main menu's keys; returns the item to move to, or -1 for no move.
int item_for_key(Key key, int item)
{
    switch (key.name) {
    // Adding item_count - 1 steps back without going negative: with eight items, 0 goes to 7, and
    // 3 to 10 % 8 = 2.
    case KeyName::up: return (item + item_count - 1) % item_count;
    case KeyName::down: return (item + 1) % item_count;
    case KeyName::home: return 0;
    case KeyName::end: return item_count - 1;
    default: return -1;
    }
}

} // namespace

void write_at(Toolkit& toolkit, int column, int row, uint8_t attribute, std::string_view text)
{
    screen_goto(toolkit.screen, column, row);
    screen_set_attribute(toolkit.screen, attribute);
    screen_put_text(toolkit.screen, text);
}

void write_label(EditorState& state, int item, uint8_t attribute)
{
    const MenuItem& entry = menu_items[static_cast<size_t>(item)];
    write_at(state.toolkit, label_column, entry.row, attribute, entry.label);
}

void write_help(Toolkit& toolkit, std::string_view text)
{
    screen_goto(toolkit.screen, help_column, 25);
    // The attribute is set before the clear so that the rest of the row takes the help colour as
    // well.
    screen_set_attribute(toolkit.screen, colour::status_help);
    screen_clear_eol(toolkit.screen);
    screen_put_text(toolkit.screen, text);
}

EditorEnd run_config_editor(Toolkit& toolkit, ConfigRecord& record)
{
    EditorState state{toolkit, record, 0};
    draw_main_screen(state);
    for (;;) {
        const Key key = screen_read_key(toolkit);
        if (key == key_stop)
            return EditorEnd::stop;
        if (key == Key::escape)
            return EditorEnd::save;
        if (key == Key::enter) {
            if (!act_on_item(state))
                return EditorEnd::stop;
            continue;
        }
        const int item = item_for_key(key, state.item);
        // Zero is a valid item, hence the test against negative numbers; other keys do nothing.
        if (item >= 0)
            move_highlight(state, item);
    }
}
