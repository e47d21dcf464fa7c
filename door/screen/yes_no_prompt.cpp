#include "door/screen/yes_no_prompt.h"

#include "common/keys.h"
#include "door/screen/read_key.h"
#include "door/screen/screen.h"

bool ask_yes_no(DoorContext& door, std::string_view question)
{
    clear_prompt_line(door);
    kit_put_string(door.kit, question);
    draw_hotkey_text(door, "(^Y/^n)", door.settings.normal_menu_colour,
                     door.settings.bold_menu_colour);
    for (;;) {
        const int key = read_key(door.kit);
        if (key == 0 || key == key::escape || key == 'N' || key == 'n')
            return false;
        if (key == key::enter || key == 'Y' || key == 'y')
            return true;
    }
}
