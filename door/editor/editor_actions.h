#pragma once
// The actions of the main loop's keys that are more than a single editing operation. Internal to
// the editor loop.

#include "common/key.h"
#include "door/context/door_context.h"
#include "door/editor/editor_commands.h"

// Keys refused because the text is full, from the first such key until input stops: a paste past
// the line limit is one run, told once when it ends. After a refused Enter the characters that
// follow are refused too, so that the next lines' words do not run onto the last line.
struct FullTextRun {
    int enters = 0;               // Enter and Ctrl-J refused: each held a line
    bool characters_after = false; // characters refused after the last refused Enter
    bool characters = false;      // any character refused
    bool told = false;            // the prompt line says so until the next key
    bool active() const { return enters > 0 || characters; }
};

// What one iteration of the loop hands to the next.
struct LoopState {
    explicit LoopState(const EditorCommands& editor_commands) : commands(editor_commands) {}

    const EditorCommands& commands;
    bool pending = false; // the next iteration dispatches pending_key instead of reading one
    Key pending_key;
    bool slash = false; // the pending key came from a slash command typed on the current line
    bool finished = false; // the caller chose to save or quit: the loop ends after this key
    EditorExit exit = EditorExit::run_ended;
    FullTextRun full_text;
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

// A key refused because the text is full joins the run; true when typed characters are held back
// because an Enter was refused earlier in the run.
void refuse_for_full_text(LoopState& loop, bool enter);
bool full_text_holds_characters(const LoopState& loop);
// After a key: once no more input waits, a run of refused keys gets the bell and the prompt line
// says how many lines were left out. Before the next key the prompt line is put back.
void tell_full_text(DoorContext& door, LoopState& loop);
void put_back_full_text_message(DoorContext& door, LoopState& loop);

// After a prompt or a command that left the text area alone: header, clock, cursor.
void restore_prompt_line(DoorContext& door);
