#include "door/screen/yes_no_prompt.h"

#include "door/screen/menu_character.h"
#include "door/screen/screen.h"

bool ask_yes_no(DoorContext& door, std::string_view question)
{
    clear_prompt_line(door);
    kit_put_string(door.kit, question);
    draw_hotkey_text(door, "(^Y/^n)", door.settings.normal_menu_colour,
                     door.settings.bold_menu_colour);
    for (;;) {
        const Key key = kit_get_key(door.kit, true);
        const int answer = menu_character(key);
        if (key.is_none() || answer == 'N' || key == Key::escape)
            return false;
        if (answer == 'Y' || key == Key::enter)
            return true;
    }
}
