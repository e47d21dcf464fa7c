// The tagline screen: the title bar, the list of taglines on rows 2 to screen_rows - 1 with the
// selected one highlighted, and the key line at the bottom.
#include "door/commands/taglines.h"

#include "common/control_codes.h"
#include "common/version.h"
#include "door/commands/help.h"
#include "door/commands/tagline_view.h"
#include "door/screen/menu_character.h"
#include "door/screen/screen.h"
#include "door/screen/screen_redraw.h"

#include <string_view>

namespace {

constexpr uint8_t tagline_colour = 11;    // light cyan on black
constexpr int highlight_foreground = 15;  // white
constexpr int highlight_background = 3;   // on cyan

// What the functions below share. The door and the list are only referred to and must outlive
// this; the view holds the selection and the range of taglines shown, and the key moves change it
// in place.
struct TaglineScreen {
    DoorContext& door;
    const TaglineList& list;
    TaglineView view;
};

int screen_rows(const TaglineScreen& screen) { return screen.door.settings.screen_rows; }

// The title bar's background: the menu colour's background as its text colour too.
uint8_t title_bar_attribute(uint8_t colour)
{
    // The high four bits are the background; dividing by 16 copies them into the text colour.
    // Colour 31 gives 16 | 1 = 17.
    return static_cast<uint8_t>((colour & 240) | (colour / 16));
}

void put_in(DoorContext& door, uint8_t attribute, std::string_view text)
{
    kit_set_attribute(door.kit, attribute);
    kit_put_string(door.kit, text);
}

void draw_title_bar(DoorContext& door)
{
    kit_set_cursor(door.kit, 1, 1);
    // The attribute is set before the clearing, so the whole row takes the bar's background before
    // the title is written over it.
    kit_set_attribute(door.kit, title_bar_attribute(door.settings.normal_menu_colour));
    kit_clear_to_eol(door.kit);
    put_in(door, door.settings.normal_menu_colour,
           " Scrivlet v" + std::string(scrivlet_version) + " * ");
    put_in(door, door.settings.bold_menu_colour, "Scrivlet's Tagline System");
}

void draw_key_line(DoorContext& door)
{
    const uint8_t normal = door.settings.normal_menu_colour;
    const uint8_t bold = door.settings.bold_menu_colour;
    kit_set_cursor(door.kit, door.settings.screen_rows, 1);
    kit_set_attribute(door.kit, normal);
    kit_clear_to_eol(door.kit);
    kit_put_string(door.kit, " Tagline System Keys : ");
    draw_hotkey_text(door, "^[ENTER^]", bold, normal); // the brackets plain, ENTER bold
    draw_hotkey_text(door, "=Add tagline  [^R]=Random tagline  ", normal, bold);
    draw_hotkey_text(door, "[^Q]uit  [^H]elp", normal, bold);
}

// The shown taglines from row 2, each row cleared to its end; the rows left below are cleared.
void draw_list(TaglineScreen& screen)
{
    Kit& kit = screen.door.kit;
    // The bottom row belongs to the key line, so the list ends one row above it. On 24 rows it has
    // rows 2 to 23; five taglines fill rows 2 to 6, and rows 7 to 23 are cleared.
    const int last_row = screen_rows(screen) - 1;
    kit_set_cursor(kit, 2, 1);
    kit_set_attribute(kit, tagline_colour);
    int row = 2;
    for (int index = screen.view.first; index <= screen.view.last && row <= last_row; ++index, ++row) {
        kit_put_string(kit, tagline_shown_text(screen.list, static_cast<size_t>(index)));
        kit_clear_to_eol(kit);
        // No line break after the last row: it would move the cursor onto the key line's row.
        if (row != last_row)
            kit_put_string(kit, "\r\n");
    }
    // Goes on with the same row counter; the line break after the last tagline has already put the
    // cursor on this row.
    for (; row <= last_row; ++row) {
        kit_clear_to_eol(kit);
        if (row != last_row)
            kit_put_string(kit, "\r\n");
    }
}

// Sets no colour itself: the caller chooses it first, and with it whether the row appears
// highlighted or plain.
void draw_tagline_row(TaglineScreen& screen, int index, int row)
{
    Kit& kit = screen.door.kit;
    kit_set_cursor(kit, row, 1);
    kit_clear_to_eol(kit);
    kit_put_string(kit, tagline_shown_text(screen.list, static_cast<size_t>(index)));
}

void highlight(TaglineScreen& screen)
{
    kit_set_colour(screen.door.kit, highlight_foreground, highlight_background);
    draw_tagline_row(screen, screen.view.selected, screen.view.selected_row());
    // Moves the cursor off the list to the right end of the title row once the highlight is drawn.
    kit_set_cursor(screen.door.kit, 1, 80);
}

// Takes the view from before the move, because screen.view already points at the new selection.
// The row is right only while the window has not scrolled; after a scroll the whole list is drawn
// instead.
void draw_plain(TaglineScreen& screen, const TaglineView& before)
{
    kit_set_attribute(screen.door.kit, tagline_colour);
    draw_tagline_row(screen, before.selected, before.selected_row());
}

void draw_selection_screen(TaglineScreen& screen)
{
    DoorContext& door = screen.door;
    kit_set_attribute(door.kit, door.settings.main_text_colour);
    kit_clear_screen(door.kit);
    draw_title_bar(door);
    draw_key_line(door);
    draw_list(screen);
    // Comes last, since draw_list draws every tagline plain, the selected one included.
    highlight(screen);
}

// For the screen's rows as they are now.
void redraw_selection_screen(TaglineScreen& screen)
{
    // The range shown has to match the number of rows before draw_list uses it.
    fit_view(screen.view, screen_rows(screen));
    draw_selection_screen(screen);
}

void show_help(TaglineScreen& screen)
{
    show_help_page(screen.door, help_taglines);
    redraw_selection_screen(screen);
}

// A move changes the view it is given and returns what has to be drawn for it; it draws nothing
// itself.
struct KeyMove {
    Key key;
    ViewChange (*move)(TaglineView&);
};

constexpr KeyMove key_moves[] = {
    {Key::up, previous_tagline},
    {Key::left, previous_tagline},
    {Key::down, next_tagline},
    {Key::right, next_tagline},
    {Key::page_up, page_up},
    {ctrl_key('Z'), page_up},
    {Key::page_down, page_down},
    {ctrl_key('X'), page_down},
    {Key::home, first_on_screen},
    {ctrl_key('N'), first_on_screen},
    {Key::end, last_on_screen},
    {ctrl_key('E'), last_on_screen},
};

ViewChange move_for_key(TaglineScreen& screen, Key pressed)
{
    TaglineView& view = screen.view;
    // R is tested ahead of the table. When the door has no random source, 0 is passed in its
    // place.
    if (menu_character(pressed) == 'R')
        return random_tagline(view, screen.door.random ? screen.door.random() : 0);
    const KeyMove* entry = find_key(key_moves, pressed);
    // A key that is not in the table changes nothing and draws nothing.
    return entry != nullptr ? entry->move(view) : ViewChange::none;
}

void show_change(TaglineScreen& screen, const TaglineView& before, ViewChange change)
{
    switch (change) {
    case ViewChange::none: return;
    case ViewChange::bell: return kit_put_char(screen.door.kit, control_code::bell);
    // A move within the window redraws two rows only. The highlight comes second, so that it
    // remains even if the old and the new row are the same.
    case ViewChange::select: draw_plain(screen, before); return highlight(screen);
    // When the window scrolls, all list rows are redrawn; the title bar and the key line stay as
    // they are.
    case ViewChange::redraw: draw_list(screen); return highlight(screen);
    }
}

void append_selected(TaglineScreen& screen)
{
    // An entry is a start and a length within list.text, so the bytes are a view into the list,
    // which has to stay alive until the tagline is built. The selected index must lie within
    // entries.
    const TaglineEntry& entry = screen.list.entries[static_cast<size_t>(screen.view.selected)];
    const std::string_view bytes = std::string_view(screen.list.text).substr(entry.start, entry.length);
    append_tagline(screen.door, build_tagline(bytes, screen.door.header.to));
}

// Keys until Enter (the selected tagline appended) or Q; a run that ends counts as Q.
int run_selection(TaglineScreen& screen)
{
    // The callback refers to screen, which belongs to select_tagline and so outlives this object.
    const ScreenRedraw open(screen.door, [&screen] { redraw_selection_screen(screen); });
    for (;;) {
        const Key pressed = kit_get_key(screen.door.kit, true);
        if (pressed == Key::enter) {
            append_selected(screen);
            return tagline_chosen;
        }
        if (menu_character(pressed) == 'Q' || pressed.is_none())
            return tagline_quit;
        if (menu_character(pressed) == 'H') {
            show_help(screen);
        } else if (pressed == ctrl_key('R')) {
            // Draws the view as it stands, without fitting it to the rows again. Ctrl-R is caught
            // here, before the moves, where a plain R picks a random tagline.
            draw_selection_screen(screen);
        } else {
            // Copied before move_for_key changes the view, as show_change needs the old selection
            // to take its highlight off.
            const TaglineView before = screen.view;
            show_change(screen, before, move_for_key(screen, pressed));
        }
    }
}

} // namespace

int select_tagline(DoorContext& door)
{
    kit_set_cursor(door.kit, prompt_row, 1);
    kit_set_attribute(door.kit, door.settings.normal_menu_colour);
    kit_clear_to_eol(door.kit);
    kit_put_string(door.kit, " Loading tag lines...");
    TaglineList list;
    // A failed load returns before the screen is cleared; only the prompt row has been written to.
    if (!load_taglines(door, list))
        return tagline_file_missing;
    // The screen refers to the local list, so it can be used only within this call.
    TaglineScreen screen{door, list, start_view(static_cast<int>(list.entries.size()),
                                                door.settings.screen_rows)};
    draw_selection_screen(screen);
    return run_selection(screen);
}
