#pragma once
// Help: twelve screens written by the sysop (plain text or ANSI), SVHELP01.HLP to SVHELP12.HLP
// in the external files directory, shown through the kit. The help topic menu (Ctrl-P, "/?")
// reaches the general topics and the help of each command menu; every menu and window also has
// its own H key for its own screen.

#include "door/context/door_context.h"

// Which screen holds which topic: the number of settings.help_files (1-based).
enum HelpFile : int {
    help_code_chart = 1,   // the extended characters 128 to 254 (Ctrl-G, "?")
    help_blocks = 2,       // block commands
    help_file_menu = 3,    // file command menu
    help_general = 4,      // general help
    help_spell_check = 5,  // spell check
    help_search = 6,       // search and replace
    help_graphics = 7,     // graphics characters
    help_view = 8,         // view and preview
    help_colours = 9,      // Ctrl-A colour codes
    help_taglines = 10,    // tagline selection
    help_quote_window = 11, // quote window
    help_sysop_menu = 12,  // sysop command menu
};

// The screen on a cleared screen in main_text_colour, then "<< Press any key to continue >>" and
// one key. A screen that does not exist (or a number outside 1-12) shows nothing; the line and
// the key wait still follow. The screen is left as the help file left it: the quote window
// redraws its own window after this.
void show_help_page(DoorContext& door, int number);

// show_help_page, then the editing screen rebuilt without its prompt line (screen_rebuild): the
// caller draws its own prompt on row 2 next.
void show_help_file(DoorContext& door, int number);

// Ctrl-P and "/?": the help topic menu on the prompt line.
void help_topics(DoorContext& door);
