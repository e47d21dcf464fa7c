#pragma once
// The commands the main loop opens by key (Ctrl-B, S, K, W, U, P, F and Esc). They live in the
// layers above the editor, which hand them in: the loop knows each only by what it gives back,
// and repairs the screen after it by that. A command runs to completion inside one key of the
// loop, keeps the text store's invariants, and never saves the message or ends the run itself:
// the file menu's Save and Abort are results the loop acts on. While a command runs the sysop's
// chat and shell keys are off.

#include "door/context/door_context.h"

#include <string>

// Ctrl-W: the view command menu.
enum ViewResult : int {
    view_left = 0,          // Esc: the loop restores the prompt line
    view_redraw_screen = 1, // after Redraw or Preview: the loop redraws the whole screen
};

// Ctrl-U: the quote window.
enum QuoteResult : int {
    quote_done = 0,      // the window ran: the loop redraws the whole screen
    quote_no_memory = 1, // nothing was shown; the loop reports the failure
    quote_no_source = 2, // no quote source: " Nothing to quote!"
};

// Ctrl-F and Esc: the file command menu.
enum FileMenuResult : int {
    file_menu_left = 0,          // Esc, New or an upload: the loop restores the prompt line
    file_menu_redraw_screen = 1, // the quote window ran: the loop redraws the whole screen
    file_menu_save = 2,          // Save: the loop ends, the message is saved
    file_menu_abort = 3,         // Abort: the loop ends, the message is dropped
};

struct EditorCommands {
    // Ctrl-B, Ctrl-S and Ctrl-P: the loop then redraws the prompt line and the clock.
    void (*block)(DoorContext&) = nullptr;
    void (*search)(DoorContext&) = nullptr;
    void (*help_topics)(DoorContext&) = nullptr;
    // Ctrl-K: the loop then redraws the prompt line and the clock, brings the cursor back inside
    // the (possibly shorter) text, and redraws the text area.
    void (*spell_check)(DoorContext&) = nullptr;
    ViewResult (*view)(DoorContext&) = nullptr;
    QuoteResult (*quote_window)(DoorContext&) = nullptr;
    FileMenuResult (*file_menu)(DoorContext&) = nullptr;
    // Start-up with -F: the file inserted at the cursor, read as a message file.
    void (*load_message_file)(DoorContext&, const std::string& path) = nullptr;
    // Once the editing screen is up, before the first key (the door's warnings and the caller's
    // drafts): true when it replaced the text, which the loop then shows.
    bool (*before_editing)(DoorContext&) = nullptr;
    // After every key the loop dispatched (the door keeps the caller's draft).
    void (*after_key)(DoorContext&) = nullptr;
};

// How the main loop ended.
enum class EditorExit {
    run_ended, // the kit ended the run (a lost caller, time up, the sysop's keys)
    save,      // Ctrl-O, "/S" or the file menu's Save: the message is to be saved
    quit,      // Ctrl-Q, "/A", "/ABT" or the file menu's Abort: the message is to be dropped
};
