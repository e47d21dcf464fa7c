#pragma once
// The configuration editor: the main menu of eight settings on the text screen, with the text
// and number entries, the colour menu and the pick-list menus. It changes only the working copy
// of the record; writing the file is the caller's business once the sysop has left with ESC.

#include "common/config_record.h"
#include "config/toolkit.h"

enum class EditorEnd {
    save, // ESC on the main menu
    stop, // no more keys: the terminal went away or the program was told to end
};

// Steps 4 to 10 of the start (screen set up and drawn), then the main menu's keys until ESC.
EditorEnd run_config_editor(Toolkit& toolkit, ConfigRecord& record);

// Shared by the editor's parts.
struct EditorState {
    Toolkit& toolkit;
    ConfigRecord& record;
    int item = 0; // the current menu item
};

void write_at(Toolkit& toolkit, int column, int row, uint8_t attribute, std::string_view text);
void write_label(EditorState& state, int item, uint8_t attribute);
// Row 25 from column 20: cleared in yellow on cyan, then the text.
void write_help(Toolkit& toolkit, std::string_view text);

// The colour menu (Enter on item 4); false when the run must end.
bool run_colour_menu(EditorState& state);
// The pick-list menus (Enter on items 5, 6, 7); false when the run must end.
bool run_pick_menu(EditorState& state);
