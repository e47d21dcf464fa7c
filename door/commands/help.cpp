#include "door/commands/help.h"

#include "door/screen/menu_character.h"
#include "door/screen/screen.h"
#include "door/screen/screen_redraw.h"

#include <string_view>

namespace {

constexpr std::string_view press_any_key = "<< Press any key to continue >>";

// The label in bold_menu_colour on the cleared prompt line, then the hot-key menu text.
void draw_menu_prompt(DoorContext& door, std::string_view label, std::string_view menu)
{
    const DoorSettings& settings = door.settings;
    kit_set_cursor(door.kit, prompt_row, 1);
    kit_set_attribute(door.kit, settings.normal_menu_colour);
    kit_clear_to_eol(door.kit);
    kit_set_attribute(door.kit, settings.bold_menu_colour);
    kit_put_string(door.kit, label);
    draw_hotkey_text(door, menu, settings.normal_menu_colour, settings.bold_menu_colour);
}

void draw_topic_prompt(DoorContext& door) { draw_menu_prompt(door, " Select Topic : ", "^General  ^Menus  ^Colors"); }

// The hot letters are those of the editor's own menu on the title line.
void draw_menu_topic_prompt(DoorContext& door)
{
    draw_menu_prompt(door, " Select Menu Topic : ", "^File  ^Block  ^Search  SpellCh^k  Vie^w  ^Graphics");
}

// The help screen of a command menu for its hot letter; 0 for any other key.
int menu_help_file(Key key)
{
    switch (menu_character(key)) {
    case 'F': return help_file_menu;
    case 'B': return help_blocks;
    case 'S': return help_search;
    case 'K': return help_spell_check;
    case 'W': return help_view;
    case 'G': return help_graphics;
    default: return 0;
    }
}

// The submenu of the command menus' help screens; Esc goes back to the topic prompt.
void menu_topics(DoorContext& door)
{
    draw_menu_topic_prompt(door);
    for (;;) {
        const Key key = kit_get_key(door.kit, true);
        if (key.is_none())
            return; // the run has ended
        if (key == Key::escape) {
            draw_topic_prompt(door);
            return;
        }
        if (const int number = menu_help_file(key)) {
            show_help_file(door, number);
            draw_menu_topic_prompt(door);
        }
    }
}

} // namespace

void show_help_page(DoorContext& door, int number)
{
    show_until_key(door, [&door, number] {
        const DoorSettings& settings = door.settings;
        kit_set_attribute(door.kit, settings.main_text_colour);
        kit_clear_screen(door.kit);
        if (number >= 1 && number <= static_cast<int>(settings.help_files.size()))
            kit_send_file(door.kit, settings.help_files[static_cast<size_t>(number - 1)]);
        // An ANSI screen may have left any colour behind it.
        kit_set_attribute(door.kit, settings.main_text_colour);
        kit_put_string(door.kit, press_any_key);
    });
}

void show_help_file(DoorContext& door, int number)
{
    show_help_page(door, number);
    screen_rebuild(door);
}

void help_topics(DoorContext& door)
{
    draw_topic_prompt(door);
    for (;;) {
        const Key key = kit_get_key(door.kit, true);
        if (key.is_none() || key == Key::escape)
            return; // no key: the run has ended
        const int topic = menu_character(key);
        if (topic == 'G' || topic == 'C') {
            show_help_file(door, topic == 'G' ? help_general : help_colours);
            draw_topic_prompt(door);
        } else if (topic == 'M') {
            menu_topics(door);
        }
    }
}
