#pragma once
// The editor's commands that the main loop reaches by key. Each runs to completion inside one key
// of the loop, keeps the text store's invariants, and tells the loop by its result how much of the
// screen it must repair afterwards. While a command runs the sysop's chat and shell keys are off.

#include "door/commands/help.h"
#include "door/context/door_context.h"

#include <string>

// Ctrl-B: the block command menu on the prompt line; returns on Esc. The loop then redraws the
// prompt line and the clock and puts the cursor back.
void block_command(DoorContext& door);

// Ctrl-S: search and replace. The loop then redraws the prompt line and the clock.
void search_command(DoorContext& door);

// Ctrl-K: the interactive spell check. The loop then redraws the prompt line and the clock, brings
// the cursor back inside the (possibly shorter) text, and redraws the text area.
void spell_check(DoorContext& door);

// Ctrl-W: the view command menu.
enum ViewResult : int {
    view_left = 0,            // Esc: the loop restores the prompt line
    view_redraw_screen = 1,   // after Redraw or Preview: the loop redraws the whole screen
};
int view_command(DoorContext& door);

// Ctrl-U: the quote window.
enum QuoteResult : int {
    quote_done = 0,           // the window ran: the loop redraws the whole screen
    quote_no_memory = 1,      // nothing was shown; the loop reports the failure
    quote_no_source = 2,      // no quote source: " Nothing to quote!"
};
int quote_window(DoorContext& door);

// Ctrl-P and "/?": the help topic menu. The loop then redraws the prompt line and the clock.
void help_topics(DoorContext& door);
// show_help_file and the numbers of the help screens are in door/commands/help.h.

// Ctrl-F and Esc: the file command menu. Save and Abort end the run inside it.
enum FileMenuResult : int {
    file_menu_left = 0,          // Esc, New or an upload: the loop restores the prompt line
    file_menu_redraw_screen = 1, // the quote window ran: the loop redraws the whole screen
};
int file_command_menu(DoorContext& door);

// Start-up with -F: inserts the file at the cursor as the sysop load does, except that it is read
// as a message file: its soft carriage returns (space + 141, or 141 alone) are soft returns again.
// A file that cannot be opened is passed over silently.
void load_file_into_text(DoorContext& door, const std::string& path);
