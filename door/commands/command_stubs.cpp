// Placeholders for the commands that are not built yet: each leaves text, cursor and screen as
// they are and returns its "nothing changed" result. A command's own file replaces its entry here.
#include "door/commands/commands.h"

void spell_check(DoorContext&) {}
