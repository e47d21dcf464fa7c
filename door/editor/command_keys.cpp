// The keys that open the commands of the layers above, and what the loop repairs on screen after
// each.
#include "door/editor/editor_actions.h"

#include "door/editor/cursor_motion.h"
#include "door/screen/screen.h"

#include <algorithm>

namespace
{
constexpr uint32_t no_memory_ms = 3000;
constexpr uint32_t nothing_to_quote_ms = 2500;

// A command may leave the cursor anywhere; bring it back into the text and the window.
void settle_cursor(DoorContext& door)
{
    if (normalise_window(door))
        redraw_lines(door, door.cursor.top_line, door.cursor.bottom_line);
}

// The cursor is settled first, because restoring the prompt line ends by placing it on the screen.
void after_prompt_command(DoorContext& door)
{
    settle_cursor(door);
    restore_prompt_line(door);
}

// The spell check may have shortened the text below the window and the cursor.
void after_spell_check(DoorContext& door, int column_before)
{
    EditCursor& cursor = door.cursor;
    const int last = door.text.line_count() - 1;
    draw_prompt_header(door);
    update_clock(door);
    // The whole window lay below the shortened text, so it moves back to show the last five lines:
    // with 18 lines left and the top at 20, the top becomes 13. With 3 lines left it becomes 0.
    if (last < cursor.top_line)
        cursor.top_line = static_cast<int16_t>(std::max(0, door.text.line_count() - 5));
    if (last < cursor.bottom_line)
        cursor.bottom_line = static_cast<int16_t>(last);
    if (last < cursor.line)
        cursor.line = static_cast<int16_t>(last);
    // The line must be brought into the text before this, as its length is measured here. Length +
    // 1 is the place just after the last character, the furthest the cursor may stand.
    cursor.column =
        static_cast<int16_t>(std::min(column_before, visible_length(door.text, cursor.line) + 1));
    normalise_window(door);
    // Drawn whether or not the window moved, since words inside it may have been changed.
    redraw_lines(door, cursor.top_line, cursor.bottom_line);
}

} // namespace

void block_key(DoorContext& door, LoopState& loop)
{
    loop.commands.block(door);
    after_prompt_command(door);
}

void search_key(DoorContext& door, LoopState& loop)
{
    loop.commands.search(door);
    after_prompt_command(door);
}

void spell_check_key(DoorContext& door, LoopState& loop)
{
    // Taken before the command runs, which may leave the cursor in another column.
    const int column = door.cursor.column;
    loop.commands.spell_check(door);
    after_spell_check(door, column);
}

void view_key(DoorContext& door, LoopState& loop)
{
    if (loop.commands.view(door) == view_redraw_screen) {
        normalise_window(door);
        return redraw_screen(door);
    }
    after_prompt_command(door);
}

void quote_key(DoorContext& door, LoopState& loop)
{
    const QuoteResult result = loop.commands.quote_window(door);
    if (result == quote_done) {
        normalise_window(door);
        return redraw_screen(door);
    }
    if (result == quote_no_memory) {
        write_prompt_message(door, " Memory allocation error!  Notify sysop.");
        // The wait keeps the message readable; after_prompt_command then draws over the prompt
        // line.
        kit_sleep(door.kit, no_memory_ms);
    } else {
        write_prompt_message(door, " Nothing to quote!");
        kit_sleep(door.kit, nothing_to_quote_ms);
    }
    after_prompt_command(door);
}

void help_key(DoorContext& door, LoopState& loop)
{
    // The typed command leaves the text before the help opens, but its row is cleared only
    // afterwards, and only if something was removed.
    const bool slash_removed = take_slash_text(door, loop);
    loop.commands.help_topics(door);
    if (slash_removed)
        clear_slash_row(door);
    after_prompt_command(door);
}

void file_menu_key(DoorContext& door, LoopState& loop)
{
    switch (loop.commands.file_menu(door)) {
    case file_menu_save:
        // A "no" here leaves the loop running and falls through to the prompt line repair; a "yes"
        // ends the loop, so nothing is repaired.
        if (confirm_saving_over_cut_file(door))
            return finish_loop(loop, EditorExit::save);
        break;
    case file_menu_abort: return finish_loop(loop, EditorExit::quit);
    case file_menu_redraw_screen:
        normalise_window(door);
        return redraw_screen(door);
    case file_menu_left: break;
    }
    after_prompt_command(door);
}
