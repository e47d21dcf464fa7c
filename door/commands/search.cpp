// The search command menu, Find and Find Again. The search text is kept for the whole run, so
// that Find Again here and Ctrl-D in the editor can look for it again.
#include "door/commands/search.h"

#include "door/commands/help.h"
#include "door/editor/cursor_motion.h"
#include "door/screen/menu_character.h"
#include "door/screen/screen.h"
#include "door/text/text_search.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int search_text_limit = 60;
constexpr int search_help_file = 6;
constexpr uint32_t no_search_text_ms = 5000;
constexpr uint32_t not_found_ms = 2500;
constexpr uint32_t replaced_message_ms = 3000;

// What a find tells search_command: found closes the menu with the cursor on the match; not_found,
// which also covers an empty search text, keeps the menu open.
enum class FindResult { found, not_found };

void draw_menu_prompt(DoorContext& door)
{
    clear_prompt_line(door);
    kit_set_attribute(door.kit, door.settings.bold_menu_colour);
    kit_put_string(door.kit, " Search Command : ");
    draw_hotkey_text(door, "^Find  Find^Again  ^Replace  Re^placeAll  ^Help",
                     door.settings.normal_menu_colour, door.settings.bold_menu_colour);
}

// Blocks for the given time, then leaves the prompt line empty, so the caller has to draw its own
// prompt again.
void show_for(DoorContext& door, std::string_view message, uint32_t milliseconds)
{
    clear_prompt_line(door);
    kit_put_string(door.kit, message);
    kit_sleep(door.kit, milliseconds);
    clear_prompt_line(door);
}

// The cursor on the match; the window moves to put its line at the top when it lies below.
void go_to_match(DoorContext& door, uint32_t match)
{
    EditCursor& cursor = door.cursor;
    cursor.line = static_cast<int16_t>(line_of_position(door.text, match));
    // Columns count from 1: a match at position 120 on a line that starts at 100 gives column 21.
    cursor.column = static_cast<int16_t>(match - line_start(door.text, cursor.line) + 1);
    clamp_column(door);
    // A match within the window needs no row redrawn; only the prompt line is cleared.
    if (cursor.line <= cursor.bottom_line) {
        clear_prompt_line(door);
        return;
    }
    cursor.top_line = cursor.line;
    // The bottom line is worked out from the new top line, so top_line has to be set first.
    cursor.bottom_line = bottom_line_for(door.text, cursor.top_line, door.settings.screen_rows);
    redraw_lines(door, cursor.top_line, cursor.bottom_line);
}

FindResult show_result(DoorContext& door, std::optional<uint32_t> match)
{
    if (!match) {
        show_for(door, " String not found.", not_found_ms);
        return FindResult::not_found;
    }
    go_to_match(door, *match);
    return FindResult::found;
}

FindResult find(DoorContext& door)
{
    clear_prompt_line(door);
    kit_set_attribute(door.kit, door.settings.bold_menu_colour);
    kit_put_string(door.kit, " Search text : ");
    kit_set_attribute(door.kit, door.settings.normal_menu_colour);
    // The kept text itself is edited, so what is entered here is also what Find Again looks for
    // later.
    line_input(door, door.search_text, search_text_limit, LineInputCharacters::text);
    if (door.search_text.empty())
        return FindResult::not_found;
    const uint32_t from = cursor_position(door.text, door.cursor);
    return show_result(door, find_text(door.text, from, door.search_text));
}

FindResult find_again(DoorContext& door)
{
    if (door.search_text.empty()) {
        show_for(door, " You must define the search text before using this function.",
                 no_search_text_ms);
        return FindResult::not_found;
    }
    // A find leaves the cursor on the first letter of its match, so the search goes on from the
    // end of that word; otherwise the same match would turn up again. In "cat cat" with the cursor
    // on the first "c", the second "cat" is found.
    const uint32_t from = end_of_word(door.text, cursor_position(door.text, door.cursor));
    return show_result(door, find_text(door.text, from, door.search_text));
}

// A copy of the four values, so that later cursor moves do not change the saved view.
SearchView view_of(const EditCursor& cursor)
{
    return {cursor.line, cursor.column, cursor.top_line, cursor.bottom_line};
}

} // namespace

void finish_search(DoorContext& door, const SearchView& saved, int replaced)
{
    EditCursor& cursor = door.cursor;
    const SearchView now = view_of(cursor);
    // A Replace whose matches were all skipped can still have moved the line or the window; it
    // then takes the long way below and reports 0.
    if (replaced == 0 && now.line == saved.line && now.column == saved.column &&
        now.top_line == saved.top_line && now.bottom_line == saved.bottom_line) {
        return place_cursor(door);
    }
    const int last = door.text.line_count() - 1;
    cursor.top_line = static_cast<int16_t>(saved.top_line <= last ? saved.top_line
                                                                  : std::max(0, last - 4));
    cursor.bottom_line = bottom_line_for(door.text, cursor.top_line, door.settings.screen_rows);
    // The saved line may now lie below the window and the saved column beyond the line's end, so
    // both are limited before the redraw.
    cursor.line = static_cast<int16_t>(std::min<int>(saved.line, cursor.bottom_line));
    cursor.column = static_cast<int16_t>(saved.column);
    clamp_column(door);
    redraw_lines(door, cursor.top_line, cursor.bottom_line);
    clear_prompt_line(door);
    kit_put_string(door.kit, " Replaced ");
    kit_set_attribute(door.kit, door.settings.bold_menu_colour);
    kit_put_string(door.kit, std::to_string(replaced) + " ");
    kit_set_attribute(door.kit, door.settings.normal_menu_colour);
    kit_put_string(door.kit, "text strings.");
    kit_sleep(door.kit, replaced_message_ms);
}

void search_command(DoorContext& door)
{
    // Taken before any command runs, as Replace moves the cursor and the window while it works.
    const SearchView saved = view_of(door.cursor);
    draw_menu_prompt(door);
    for (;;) {
        const Key pressed = kit_get_key(door.kit, true);
        if (pressed.is_none() || pressed == Key::escape)
            return finish_search(door, saved, 0); // no key: the run has ended
        const int key = menu_character(pressed);
        // A successful find returns without finish_search, since that would put the old view back
        // and lose the match.
        if (key == 'F' && find(door) == FindResult::found)
            return;
        if (key == 'A' && find_again(door) == FindResult::found)
            return;
        if (key == 'R' || key == 'P') {
            const auto mode = key == 'R' ? ReplaceMode::ask_each : ReplaceMode::all;
            // The test is for a value being there, not for its being non-zero: 0 replacements end
            // the command too, and only a prompt left empty returns to the menu.
            if (const std::optional<int> replaced = run_replace(door, mode))
                return finish_search(door, saved, *replaced);
        }
        if (key == 'H')
            show_help_file(door, search_help_file);
        // These commands have used the prompt line, so the menu is drawn again; other keys leave
        // it as it stands.
        if (key == 'F' || key == 'A' || key == 'R' || key == 'P' || key == 'H')
            draw_menu_prompt(door);
    }
}
