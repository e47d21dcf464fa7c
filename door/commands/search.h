#pragma once
// The search command (Ctrl-S) on the prompt line: Find, Find Again, Replace (asking at each place)
// and Replace All. The parts its menu and the replace loop share come after it.

#include "door/context/door_context.h"

#include <cstdint>
#include <optional>

// Ctrl-S: the command menu on the prompt line.
void search_command(DoorContext& door);

// The view as it was when the command menu opened; a replace command puts it back.
struct SearchView {
    int line = 0;
    int column = 1;
    int top_line = 0;
    int bottom_line = 0;
};

enum class ReplaceMode { ask_each, all };

// A replace command from its two prompts on: none when the caller left a prompt empty (the
// command menu goes on), else the number of replacements made (the command then finishes).
std::optional<int> run_replace(DoorContext& door, ReplaceMode mode);

// Ends the search command after a replace or Esc: puts the saved view back and reports the count
// with " Replaced ", unless nothing was replaced and the view never moved.
void finish_search(DoorContext& door, const SearchView& saved, int replaced);
