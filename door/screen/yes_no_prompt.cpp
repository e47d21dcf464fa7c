/*
 * Puts a question on the prompt line and reads keys until one decides it. The usual answer affects
 * just the capital letter in the hint and what Enter returns; a key that decides nothing goes
 * round the loop without redrawing.
 */
#include "door/screen/yes_no_prompt.h"

#include "door/screen/menu_character.h"
#include "door/screen/screen.h"

bool ask_yes_no(DoorContext& door, std::string_view question, UsualAnswer usual)
{
    clear_prompt_line(door);
    kit_put_string(door.kit, question);
    draw_hotkey_text(door, usual == UsualAnswer::yes ? "(^Y/^n)" : "(^y/^N)",
                     door.settings.normal_menu_colour, door.settings.bold_menu_colour);
    for (;;) {
        const Key key = kit_get_key(door.kit, true);
        const int answer = menu_character(key);
        if (key.is_none() || answer == 'N' || key == Key::escape)
            return false;
        if (answer == 'Y')
            return true;
        if (key == Key::enter)
            return usual == UsualAnswer::yes;
    }
}
