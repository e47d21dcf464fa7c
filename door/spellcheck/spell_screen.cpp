/*
 * Draws the spell check's rows from the state kept in the session: prompt line, text window, pick
 * bar and current word. A text line finds its row through window.first, so the window has to be
 * set before anything is drawn in it. Of the functions here only redraw_check_screen changes the
 * layout and the window, fitting both to the screen's present rows before it paints.
 */
#include "door/spellcheck/spell_screen.h"

#include "door/screen/screen.h"

#include <algorithm>

namespace {
constexpr uint8_t blink = 0x80;

int last_text_row(const SpellSession& session) { return session.door.settings.screen_rows - 2; }

int row_of_line(const SpellSession& session, int line) { return spell_window_row + line - session.window.first; }

int last_window_row(const SpellSession& session) { return spell_window_row + session.layout.window_lines - 1; }

void start_row(SpellSession& session, int row, uint8_t attribute)
{
    kit_set_cursor(session.door.kit, row, 1);
    kit_set_attribute(session.door.kit, attribute);
}

void clear_row(SpellSession& session, int row, uint8_t attribute)
{
    start_row(session, row, attribute);
    kit_clear_to_eol(session.door.kit);
}
} // namespace

void clear_check_area(SpellSession& session)
{
    for (int row = spell_window_row; row <= last_text_row(session); ++row)
        clear_row(session, row, session.door.settings.main_text_colour);
}

void draw_searching(SpellSession& session, SearchingClear clear)
{
    const DoorSettings& settings = session.door.settings;
    const uint8_t blinking = static_cast<uint8_t>(settings.bold_menu_colour | blink);
    clear_row(session, prompt_row, clear == SearchingClear::normal ? settings.normal_menu_colour : blinking);
    // Set again because the normal clear leaves the menu colour active, and the text must blink in
    // both cases.
    kit_set_attribute(session.door.kit, blinking);
    kit_put_string(session.door.kit, " Searching...");
}

void draw_command_prompt(SpellSession& session, std::string_view label)
{
    const DoorSettings& settings = session.door.settings;
    clear_prompt_line(session.door);
    kit_set_attribute(session.door.kit, settings.bold_menu_colour);
    kit_put_string(session.door.kit, label);
    draw_hotkey_text(session.door, session.menu, settings.normal_menu_colour, settings.bold_menu_colour);
}

void draw_prompt_text(SpellSession& session, std::string_view text)
{
    clear_prompt_line(session.door);
    kit_put_string(session.door.kit, text);
}

void draw_window_from(SpellSession& session, int line)
{
    const uint8_t colour = session.door.settings.main_text_colour;
    const int last = window_last_line(session);
    line = std::min(std::max(line, session.window.first), last + 1);
    for (; line <= last; ++line) {
        start_row(session, row_of_line(session, line), colour);
        draw_line(session.door, line_start(session.door.text, line));
        // Without this the tail of a longer line drawn here before would remain.
        kit_clear_to_eol(session.door.kit);
    }
    for (int row = row_of_line(session, line); row <= last_window_row(session); ++row)
        clear_row(session, row, colour);
}

void draw_text_window(SpellSession& session) { draw_window_from(session, session.window.first); }

void show_current_word(SpellSession& session, WordShow show)
{
    const CurrentWord& word = session.word;
    const DoorSettings& settings = session.door.settings;
    // Columns count from 1: a word 15 characters into its line starts at column 16.
    const uint32_t column = word.position - line_start(session.door.text, word.line) + 1;
    kit_set_cursor(session.door.kit, row_of_line(session, word.line), static_cast<int>(column));
    kit_set_attribute(session.door.kit,
                      show == WordShow::highlighted ? settings.normal_menu_colour : settings.main_text_colour);
    kit_put_string(session.door.kit, word.text);
}

void draw_pick_bar(SpellSession& session)
{
    if (!session.layout.pick_bar)
        return;
    clear_row(session, pick_bar_row, session.door.settings.bold_menu_colour);
    kit_put_string(session.door.kit, " Pick List");
}

namespace {
void draw_check_screen(SpellSession& session)
{
    DoorContext& door = session.door;
    kit_clear_screen(door.kit);
    draw_title_line(door);
    clear_prompt_line(door);
    draw_bottom_lines(door);
    draw_text_window(session);
    draw_pick_bar(session);
    draw_pick_list(session);
    // Comes after the text window, which would otherwise paint over the highlight.
    show_current_word(session, WordShow::highlighted);
}
} // namespace

void redraw_check_screen(SpellSession& session)
{
    session.layout = spell_layout(session.door.settings.screen_rows);
    SpellWindow& window = session.window;
    if (session.word.line < window.first || session.word.line > window_last_line(session))
        window.first = window_start_for(session, session.word.line);
    draw_check_screen(session);
}
