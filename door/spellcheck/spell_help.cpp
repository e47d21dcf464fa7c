// The spell check's H key: help file 05 on a cleared screen, then the editor's fixed lines and the
// check's own rows drawn again around the highlighted word.
#include "door/spellcheck/spell_help.h"

#include "door/screen/screen.h"
#include "door/screen/screen_redraw.h"
#include "door/spellcheck/spell_screen.h"

namespace {
constexpr size_t spell_help_file = 4; // SVHELP05.HLP
} // namespace

void show_spell_help(SpellSession& session)
{
    DoorContext& door = session.door;
    show_until_key(door, [&door] {
        kit_set_attribute(door.kit, door.settings.main_text_colour);
        kit_clear_screen(door.kit);
        kit_send_file(door.kit, door.settings.help_files[spell_help_file]);
        kit_put_string(door.kit, "<< Press any key to continue >>");
    });
    redraw_check_screen(session); // for the rows there are now
    draw_command_prompt(session, " Spell Command : ");
}
