#pragma once
// The block command (Ctrl-B): copy, cut, erase and paste stretches of the message. A block is
// marked on the text screen by moving the editor's cursor to its first and then to its last
// character; Copy and Cut put it in the block clipboard, which holds one block until the next Copy
// or Cut and can be pasted again and again.

#include "door/commands/block_range.h"
#include "door/context/door_context.h"

#include <optional>

// Frees the clipboard's block; the clipboard is then empty. The message save calls it before the
// tagline screen.
void release_block_clipboard(DoorContext& door);

// The marking dialogue on the prompt line and the text area: the block's range, or none when the
// caller abandons it with Ctrl-Q (or the run ends). The end can never be put before the start.
std::optional<BlockRange> mark_block(DoorContext& door);

// Ctrl-B: the block command menu on the prompt line; returns on Esc.
void block_command(DoorContext& door);
