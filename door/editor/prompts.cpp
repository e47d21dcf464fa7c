// The yes/no prompts of the main loop: save, quit without saving, start over.
#include "door/editor/editor_actions.h"

#include "door/screen/screen.h"
#include "door/screen/yes_no_prompt.h"

#include <string>
#include <string_view>

namespace
{
void answered_no(DoorContext& door, bool slash_removed)
{
    if (slash_removed)
        clear_slash_row(door);
    restore_prompt_line(door);
}
} // namespace

void finish_loop(LoopState& loop, EditorExit exit)
{
    loop.finished = true;
    loop.exit = exit;
}

void restore_prompt_line(DoorContext& door)
{
    draw_prompt_header(door);
    update_clock(door);
    place_cursor(door);
}

bool take_slash_text(DoorContext& door, LoopState& loop)
{
    if (!loop.slash)
        return false;
    loop.slash = false;
    remove_slash_command(door.text, door.cursor);
    return true;
}

void clear_slash_row(DoorContext& door)
{
    // The line is empty now, but for a line break mark that may end it.
    place_cursor(door);
    draw_line(door, line_start(door.text, door.cursor.line));
    kit_clear_to_eol(door.kit);
    place_cursor(door);
}

bool confirm_saving_over_cut_file(DoorContext& door)
{
    const LinesLeftOut& left_out = door.file_left_out;
    if (!door.settings.load_path_from_option || !left_out.any())
        return true;
    const std::string count =
        (left_out.more ? "more than " : "") + std::to_string(left_out.lines) +
        (left_out.lines == 1 ? " line" : " lines");
    return ask_yes_no(door, " Saving cuts " + count + " off the end of the file. Save? ",
                      UsualAnswer::no);
}

void save_prompt(DoorContext& door, LoopState& loop)
{
    const bool slash_removed = take_slash_text(door, loop);
    if (!ask_yes_no(door, " Save message and quit? ") || !confirm_saving_over_cut_file(door))
        return answered_no(door, slash_removed);
    finish_loop(loop, EditorExit::save);
}

void quit_prompt(DoorContext& door, LoopState& loop)
{
    const bool slash_removed = take_slash_text(door, loop);
    if (!ask_yes_no(door, " Quit without saving message? "))
        return answered_no(door, slash_removed);
    finish_loop(loop, EditorExit::quit);
}

void erase_prompt(DoorContext& door)
{
    if (!ask_yes_no(door, " Erase text and start message over? "))
        return answered_no(door, false);
    clear_text(door.text, door.cursor);
    redraw_lines(door, 0, 0);
    restore_prompt_line(door);
}
