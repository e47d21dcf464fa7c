#pragma once
// The pieces of the block marking that the block commands share: where the start of the marked
// block stands, its marker on screen, and the dialogue that moves the cursor to a text position.

#include "door/context/door_context.h"

#include <cstdint>
#include <optional>
#include <string_view>

struct BlockStart {
    int line = 0;
    int column = 1;
    uint32_t position = 0;
};

// Writes one of the three "Position cursor ..." prompts: lead, then "<ENTER>.  CTRL-Q to abort.",
// and puts the cursor back on the editor's cursor in main_text_colour.
void draw_marking_prompt(DoorContext& door, std::string_view lead);

// Moves the editor's cursor by the key with the main loop's moves (arrows, Ctrl-U, D, L, R, PgUp,
// PgDn, Ctrl-Z, X, Home, End, Ctrl-N, T). With a start the end of a block is being marked: the
// cursor is never let before the start. False when the key is not a movement key.
bool move_while_marking(DoorContext& door, Key key, const BlockStart* start);

// Reads keys and moves the cursor until Enter (the cursor's text position) or Ctrl-Q (none); the
// run ending counts as Ctrl-Q. With a start, the start marker is drawn again whenever the text
// view scrolled while the start line is on screen.
std::optional<uint32_t> choose_position(DoorContext& door, const BlockStart* start);

// The start marker: the character at the block start in normal_menu_colour, or as the editor
// shows it again; nothing when the start line is not on screen. Both put the cursor back.
void show_start_marker(DoorContext& door, const BlockStart& start);
void hide_start_marker(DoorContext& door, const BlockStart& start);
