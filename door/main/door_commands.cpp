/*
 * Gathers the command functions into the one table that the main loop is given, so the loop calls
 * them through its members.
 */
#include "door/main/door_commands.h"

#include "door/commands/blocks.h"
#include "door/commands/file_menu.h"
#include "door/commands/help.h"
#include "door/commands/quote_window.h"
#include "door/commands/search.h"
#include "door/commands/sysop_files.h"
#include "door/commands/view.h"
#include "door/save/drafts.h"
#include "door/spellcheck/spell_check.h"
#include "door/startup/editing_start.h"

const EditorCommands& door_commands()
{
    // Being static, the table outlives the call, so the returned reference stays good. The
    // initialisers must keep the order in which EditorCommands declares its members.
    static constexpr EditorCommands commands{
        .block = block_command,
        .search = search_command,
        .help_topics = help_topics,
        .spell_check = spell_check,
        .view = view_command,
        .quote_window = quote_window,
        .file_menu = file_command_menu,
        .load_message_file = load_file_into_text,
        .before_editing = start_of_editing,
        .after_key = keep_draft_when_due,
    };
    return commands;
}
