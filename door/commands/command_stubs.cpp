// Placeholders for the commands that are not built yet: each leaves text, cursor and screen as
// they are and returns its "nothing changed" result. A command's own file replaces its entry here.
#include "door/commands/commands.h"

#include "door/editor/screen.h"

void spell_check(DoorContext&) {}

int view_command(DoorContext&) { return view_left; }

void help_topics(DoorContext&) {}

int file_command_menu(DoorContext&) { return file_menu_left; }

// Until the help topics are built: the file on a cleared screen, a key, the screen rebuilt.
void show_help_file(DoorContext& door, int number)
{
    kit_set_attribute(door.kit, door.settings.main_text_colour);
    kit_clear_screen(door.kit);
    if (number >= 1 && number <= static_cast<int>(door.settings.help_files.size()))
        kit_send_file(door.kit, door.settings.help_files[static_cast<size_t>(number - 1)]);
    kit_set_attribute(door.kit, door.settings.main_text_colour);
    kit_put_string(door.kit, "<< Press any key to continue >>");
    kit_get_key(door.kit, true);
    screen_rebuild(door);
}
