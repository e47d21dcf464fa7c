// The pick-list menus of the personality, the user dictionaries and the swap method: a box of
// entries, the stored one selected first; Enter takes the selected entry, ESC leaves the value.
#include "config/config_editor.h"

#include "config/menu_items.h"
#include "config/screen_colours.h"
#include "config/screen_images.h"

namespace {

struct PickTarget {
    PickMenuLayout layout;
    uint8_t* field;
    // The dictionary menu lists "Yes" (value 1) before "No" (value 0).
    bool yes_no;
};

PickTarget target_for(EditorState& state)
{
    ConfigRecord& record = state.record;
    switch (menu_items[static_cast<size_t>(state.item)].kind) {
    case ItemKind::personality: return {personality_menu_layout(), &record.status_personality, false};
    case ItemKind::dictionaries: return {dictionary_menu_layout(), &record.user_dictionaries, true};
    default: return {swap_menu_layout(), &record.swap_method, false};
    }
}

int entry_of_value(const PickTarget& target)
{
    if (target.yes_no)
        return *target.field != 0 ? 0 : 1;
    const int count = static_cast<int>(target.layout.entries.size());
    return *target.field < count ? *target.field : 0; // a value from nowhere: the first entry
}

uint8_t value_of_entry(const PickTarget& target, int entry)
{
    if (target.yes_no)
        return entry == 0 ? 1 : 0;
    return static_cast<uint8_t>(entry);
}

void draw_entry(Toolkit& toolkit, const PickMenuLayout& layout, int entry, uint8_t attribute)
{
    write_at(toolkit, layout.entry_column, layout.first_entry_row + entry, attribute,
             layout.entries[static_cast<size_t>(entry)]);
}

// The entry a key selects, or -1. With two entries every arrow goes to the other one, which is
// what wrapping gives.
int entry_for_key(Key key, int entry, int count)
{
    switch (key.name) {
    case KeyName::up:
    case KeyName::left: return (entry + count - 1) % count;
    case KeyName::down:
    case KeyName::right: return (entry + 1) % count;
    case KeyName::home: return 0;
    case KeyName::end: return count - 1;
    default: return -1;
    }
}

// Runs the keys; the entry taken with Enter, -1 for ESC, -2 when the run must end.
int choose_entry(Toolkit& toolkit, const PickMenuLayout& layout, int entry)
{
    const int count = static_cast<int>(layout.entries.size());
    draw_entry(toolkit, layout, entry, colour::selected);
    for (;;) {
        const Key key = screen_read_key(toolkit);
        if (key == key_stop)
            return -2;
        if (key == Key::escape)
            return -1;
        if (key == Key::enter)
            return entry;
        const int next = entry_for_key(key, entry, count);
        if (next < 0)
            continue;
        draw_entry(toolkit, layout, entry, colour::popup);
        entry = next;
        draw_entry(toolkit, layout, entry, colour::selected);
    }
}

} // namespace

bool run_pick_menu(EditorState& state)
{
    Toolkit& toolkit = state.toolkit;
    const PickTarget target = target_for(state);
    const PickMenuLayout& layout = target.layout;
    const CellRect saved =
        screen_get_rect(toolkit.screen, layout.left, layout.top, layout.right, layout.bottom);
    const ScreenImage box = pick_menu_image(layout);
    screen_put_rect(toolkit.screen, box.left, box.top, box.right, box.bottom, box.cells);
    const int chosen = choose_entry(toolkit, layout, entry_of_value(target));
    if (chosen == -2)
        return false;
    if (chosen >= 0)
        *target.field = value_of_entry(target, chosen);
    screen_put_rect(toolkit.screen, layout.left, layout.top, layout.right, layout.bottom, saved);
    write_label(state, state.item, colour::selected);
    return true;
}
