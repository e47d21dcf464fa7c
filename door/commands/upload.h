#pragma once
// ASCII upload: a remote caller's terminal sends a prepared text, which is inserted at the cursor
// until the caller sends Ctrl-Z (not stored) or the text is full. The bytes are stored as they
// arrive, CR LF pairs becoming hard returns; NUL is dropped and a lone CR completed to CR LF (see
// loaded_text.h). Of the controls only those ANSI art needs are kept: colour and cursor
// sequences, CR, LF, Tab and Ctrl-A (see upload_filter.h). While it runs, the prompt line counts the kilobytes received. When the text
// fills before Ctrl-Z, the upload ends early and whatever the terminal still sends reaches the
// editor as typed keys.

#include "common/key.h"
#include "door/context/door_context.h"

#include <string>

constexpr Key upload_end_key = ctrl_key('Z');
constexpr int upload_block_size = 1024;

// The counter as the prompt line shows it: "0k", "1k", ...
std::string upload_counter_text(int kilobytes);

// Runs the upload; afterwards the text rows from the current line down are redrawn. The file
// command menu offers it only to a remote caller.
void ascii_upload(DoorContext& door);
