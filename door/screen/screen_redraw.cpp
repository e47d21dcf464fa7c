/*
 * Keeps a stack of redraw functions in door.open_screens, so that the display can be drawn again
 * while a screen waits for a key. A ScreenRedraw pushes its function when built and pops when
 * destroyed; redraw_open_screen runs the top one, or redraw_screen when the stack is empty.
 */
#include "door/screen/screen_redraw.h"

#include "door/screen/prompt_row.h"
#include "door/screen/screen.h"

namespace
{

// The prompt line, and whether the cursor stood on it.
struct PromptLineShown {
    PromptRowCells cells{};
    bool cursor_on_it = false;
    int cursor_column = 1;
};

PromptLineShown capture_prompt_line(const DoorContext& door)
{
    const ScreenCells& screen = kit_screen(door.kit);
    return {prompt_row_cells(door.kit), screen.cursor_row == prompt_row, screen.cursor_column};
}

void put_back_prompt_line(DoorContext& door, const PromptLineShown& line)
{
    put_back_prompt_row(door, line.cells);
    if (line.cursor_on_it)
        kit_set_cursor(door.kit, prompt_row, line.cursor_column);
    else
        place_cursor(door);
}

} // namespace

ScreenRedraw::ScreenRedraw(DoorContext& door, std::function<void()> redraw, PromptLine prompt_line)
    : door_(door)
{
    door.open_screens.push_back({std::move(redraw), prompt_line == PromptLine::kept});
}

// Removes the last entry, whichever it is, so these objects must end in the reverse of the order
// they were built.
ScreenRedraw::~ScreenRedraw()
{
    door_.open_screens.pop_back();
}

void redraw_open_screen(DoorContext& door)
{
    const uint8_t attribute = door.kit.door_control.current_attribute;
    const bool keeps_prompt_line =
        door.open_screens.empty() || door.open_screens.back().keeps_prompt_line;
    // Taken before the redraw, which may write over row 2 and move the cursor.
    const PromptLineShown prompt_line = capture_prompt_line(door);
    if (door.open_screens.empty())
        redraw_screen(door);
    else
        door.open_screens.back().redraw();
    if (keeps_prompt_line)
        put_back_prompt_line(door, prompt_line);
    kit_set_attribute(door.kit, attribute);
}

Key show_until_key(DoorContext& door, const std::function<void()>& draw)
{
    draw();
    // Stays registered until kit_get_key has returned, so a redraw during the wait finds this
    // screen on top.
    const ScreenRedraw open(door, draw);
    return kit_get_key(door.kit, true);
}
