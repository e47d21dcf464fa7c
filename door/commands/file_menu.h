#pragma once
// The file command menu (Esc, Ctrl-F): the editor's way out and its whole-message commands, on the
// prompt line.
//
//   I  the message information screen      S  save and end the run (file_menu_save)
//   A  abort: end the run without saving   N  erase the text
//      (file_menu_abort: no confirmation)
//   Q  the quote window                    U  ASCII upload (remote callers only)
//   Y  the sysop command menu (sysop access only)                H  help
//
// screen_rebuild, the editing screen without its prompt line after a full-screen display, lives
// with the other screen routines (door/screen/screen.h).

#include "door/context/door_context.h"
#include "door/editor/editor_commands.h"
#include "door/screen/screen.h"

#include <string_view>

// The menu text for this run: a local run always has sysop access and never uploads.
std::string_view file_menu_text(const DoorSettings& settings);

// " File Command : " and the menu text on the cleared prompt line.
void draw_file_menu_prompt(DoorContext& door);

// The full-screen information screen: the message header, the caller's time left, the door's
// switches (sysop access, censoring, taglines, personal dictionaries, private message). Waits for
// a key, rebuilds the editing screen and draws the file menu prompt again.
void message_info_screen(DoorContext& door);

// The sysop command menu (load a file at the cursor, save the text to a file, help); left with Esc,
// which draws the file menu prompt again.
void sysop_command_menu(DoorContext& door);


// New: no confirmation; the text becomes the empty text and the text area is redrawn.
void new_message(DoorContext& door);

// The menu until a key closes it: Save and Abort close it with their result, for the main loop to
// act on.
FileMenuResult file_command_menu(DoorContext& door);
