#pragma once
// Drawing the spell check's screen (the rows are in spell_session.h).

#include "door/spellcheck/spell_session.h"

#include <string_view>

// Rows 3 to screen_rows - 2 cleared in main_text_colour.
void clear_check_area(SpellSession& session);

enum class SearchingClear { normal, blinking };
// " Searching..." in blinking bold_menu_colour on a prompt line cleared in normal_menu_colour
// (the start of the check) or in the blinking colour itself (between two words).
void draw_searching(SpellSession& session, SearchingClear clear);

// The prompt line cleared, then a bold label and the command menu.
void draw_command_prompt(SpellSession& session, std::string_view label);
// The prompt line cleared, then a message in normal_menu_colour.
void draw_prompt_text(SpellSession& session, std::string_view text);

// The window's lines from this line (at its row) to the window's last line, each from its start
// and cleared to the end of the row; the window rows below the last line are cleared.
void draw_window_from(SpellSession& session, int line);
void draw_text_window(SpellSession& session); // the whole window

enum class WordShow { highlighted, plain };
// The current word written over itself at its place in the window, in normal_menu_colour
// (highlighted) or main_text_colour (plain).
void show_current_word(SpellSession& session, WordShow show);

// Row 8: " Pick List" on a row cleared in bold_menu_colour.
void draw_pick_bar(SpellSession& session);
// The suggestion rows from row 10: "%2d " in light cyan, "- " and the word with its first letter
// in upper case in main_text_colour; the rows after the last suggestion cleared. With no
// suggestion the first row shows "<< NO WORDS FOUND >>".
void draw_pick_list(SpellSession& session);

// The whole screen of a check at a word, on a cleared screen, for the screen's rows as they are
// now (the layout follows them, and the window moves so that it still shows the word): the
// editor's title, key-help and status lines, the prompt line cleared, the text window, the pick
// bar and list, the word highlighted.
void redraw_check_screen(SpellSession& session);
