#pragma once
// The state of one spell check, kept for the duration of the command: the screen layout, the text
// window, the word being dealt with, its suggestions and where the search goes on. Only the skip
// list lives in the door (DoorContext::skip_list), emptied at every start.
//
// Screen while the check runs (rows of a 25-row screen):
//   1       the title line, as the editor shows it
//   2       the prompt line: " Searching...", the command prompt, the correction prompt, messages
//   3-7     the text window: up to five lines of the message
//   8       the " Pick List" bar
//   10-19   the suggestions, one a row
// On a shorter screen the window, the bar and the suggestions keep their rows but stop above the
// key-help line: nothing is drawn over the key-help and status lines.

#include "door/context/door_context.h"
#include "spell/dictionary_cache.h"
#include "spell/spell_engine.h"
#include "spell/suggester.h"
#include "spell/suggestions.h"

#include <cstdint>
#include <string>
#include <string_view>

constexpr int spell_window_row = 3;
constexpr int spell_window_lines = 5;
constexpr int pick_bar_row = 8;
constexpr int first_pick_row = 10;

struct SpellLayout {
    int window_lines = spell_window_lines; // text lines the window shows from row 3
    bool pick_bar = true;                  // room for the " Pick List" bar on row 8
    int pick_rows = PickList::slots;       // suggestion rows from row 10
};

// The layout for a screen of this many rows (the text area ends at screen_rows - 2).
SpellLayout spell_layout(int screen_rows);

struct SpellWindow {
    int first = 0;       // the first text line shown
    int search_line = 0; // where the search for the current word's line starts; it only grows
    bool redraw_pending = false;
    int redraw_first = 0; // the first line of a pending redraw; it runs to the window's last line
};

struct CurrentWord {
    uint32_t position = 0; // of its first character in the text
    std::string text;      // as written: letters and apostrophes, at most 30
    int line = 0;          // the line that holds it
};

struct SpellSession {
    explicit SpellSession(DoorContext& context);

    DoorContext& door;
    SpellEngine engine;
    DictionaryCache dictionary{engine}; // what this check has decoded of the main dictionary
    Suggester suggester;
    SpellLayout layout;
    bool can_add_words = true;
    std::string_view menu;
    SpellWindow window;
    CurrentWord word;
    PickList picks;
    uint32_t resume = 0; // where the search for the next misspelled word starts
};

// The last line the window shows: first + 4, not beyond the last line of the text.
int window_last_line(const SpellSession& session);
// Where a window that must show this line starts: the line is its second one (its first on a
// window of one line).
int window_start_for(const SpellSession& session, int line);
// The suggestions the caller can see, and so choose by number.
int choosable_picks(const SpellSession& session);
