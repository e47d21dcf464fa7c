// Placeholders for the commands that are not built yet: each leaves text, cursor and screen as
// they are and returns its "nothing changed" result. A command's own file replaces its entry here.
#include "door/commands/commands.h"

void block_command(DoorContext&) {}

void search_command(DoorContext&) {}

int view_command(DoorContext&) { return view_left; }

int quote_window(DoorContext&) { return quote_no_source; }

void help_topics(DoorContext&) {}

int file_command_menu(DoorContext&) { return file_menu_left; }

void load_file_into_text(DoorContext&, const std::string&) {}
