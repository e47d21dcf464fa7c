#pragma once
// The sysop's file commands: load a text file of the door machine at the cursor (also the file
// named with -F at start-up) and save the text to a file. Both share one file name of up to 65
// characters, kept for the door run, so each prompt shows the last name used.

#include "door/context/door_context.h"

#include <string>
#include <string_view>

constexpr int sysop_file_name_limit = 65;

// The bytes a sysop save writes before the text-mode translation turns each LF into CR LF: a fixed
// space as a space, CR bytes and line break marks not at all, every other byte as it is. Hard and
// soft returns alike therefore end up as CR LF: the file holds the text as its lines are shown.
std::string sysop_save_bytes(std::string_view text);

// The sysop command prompt on the prompt line: " Sysop Command : " and its hot-key menu.
void draw_sysop_prompt(DoorContext& door);

// Loads a file at the cursor (see loaded_text.h for what is stored). With a name, that file is
// loaded without any prompt, and one that does not open is passed over silently; with an empty
// name the sysop is asked for one on the prompt line, with a retry question when it does not
// open. The caller redraws the text rows afterwards; the status line's line count is updated
// here when it changed.
void sysop_load(DoorContext& door, const std::string& name);

// Asks for a file name and writes the text to it in text mode; reports the result on the prompt
// line for three seconds and ends with the sysop command prompt drawn again.
void sysop_save(DoorContext& door);

// Start-up with -F: inserts the file at the cursor as the sysop load does, except that it is read
// as a message file: its soft carriage returns (space + 141, or 141 alone) are soft returns again.
// A file that cannot be opened is passed over silently. What did not fit is kept in
// file_left_out (the editor says so once its screen is up, and saving over the file asks first);
// a sysop load says it at once.
void load_file_into_text(DoorContext& door, const std::string& path);
