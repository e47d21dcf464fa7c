#pragma once
// The actions of the main loop's keys that are more than a single editing operation. Internal to
// the editor loop.

#include "common/key.h"
#include "door/context/door_context.h"
#include "door/editor/editor_commands.h"

// What one iteration of the loop hands to the next.
struct LoopState {
    explicit LoopState(const EditorCommands& editor_commands) : commands(editor_commands) {}

    const EditorCommands& commands;
    bool pending = false; // the next iteration dispatches pending_key instead of reading one
    Key pending_key;
    bool slash = false; // the pending key came from a slash command typed on the current line
    bool finished = false; // the caller chose to save or quit: the loop ends after this key
    EditorExit exit = EditorExit::run_ended;
};

// Enter on a line starting with "/": true when the line held a slash command (the Enter is used
// up).
bool run_slash_command(DoorContext& door, LoopState& loop);

// The yes/no prompts.
void save_prompt(DoorContext& door, LoopState& loop); // Ctrl-O, "/S"
void quit_prompt(DoorContext& door, LoopState& loop); // Ctrl-Q, "/A", "/ABT"
void erase_prompt(DoorContext& door);                 // "/N"
// Saving over a -F file that did not fit the text when it was loaded would cut it: asked before
// any save, "no" keeps the file as it was. True when the save may go on.
bool confirm_saving_over_cut_file(DoorContext& door);
// Removes a slash command's text from the current line when the pending key came from one; true
// when it did (the row is then cleared on screen once the command is done).
bool take_slash_text(DoorContext& door, LoopState& loop);
void clear_slash_row(DoorContext& door);

void find_next(DoorContext& door);                       // Ctrl-D
void graphics_entry(DoorContext& door, LoopState& loop); // Ctrl-G
// The keys that open the commands of the layers above, each with the screen repair after it.
void block_key(DoorContext& door, LoopState& loop);       // Ctrl-B
void search_key(DoorContext& door, LoopState& loop);      // Ctrl-S
void spell_check_key(DoorContext& door, LoopState& loop); // Ctrl-K
void view_key(DoorContext& door, LoopState& loop);        // Ctrl-W
void quote_key(DoorContext& door, LoopState& loop);       // Ctrl-U
void help_key(DoorContext& door, LoopState& loop);        // Ctrl-P, "/?"
void file_menu_key(DoorContext& door, LoopState& loop);   // Ctrl-F, Esc

// Ctrl-L takes back the latest change of the text, Ctrl-^ makes the latest one taken back
// again; the window follows the cursor they restore.
void undo_key(DoorContext& door, LoopState& loop);
void redo_key(DoorContext& door, LoopState& loop);

// The caller chose to save or quit: the loop ends after this key and says which.
void finish_loop(LoopState& loop, EditorExit exit);

// After a prompt or a command that left the text area alone: header, clock, cursor.
void restore_prompt_line(DoorContext& door);
