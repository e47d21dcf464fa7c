#include "door/screen/screen_redraw.h"

#include "door/screen/screen.h"

#include <array>
#include <string>

namespace
{

// Row 2 as the kit's screen model holds it, and whether the cursor stood on it.
struct PromptLineCells {
    std::array<Cell, ScreenCells::columns> cells{};
    bool cursor_on_it = false;
    int cursor_column = 1;
};

PromptLineCells capture_prompt_line(const DoorContext& door)
{
    const ScreenCells& screen = kit_screen(door.kit);
    PromptLineCells line;
    for (int column = 1; column <= ScreenCells::columns; ++column)
        line.cells[static_cast<size_t>(column - 1)] = screen.at(prompt_row, column);
    line.cursor_on_it = screen.cursor_row == prompt_row;
    line.cursor_column = screen.cursor_column;
    return line;
}

// The cells again, a run of one attribute at a time. The model holds no control byte a terminal
// would obey (the kit shows those as glyphs or acts on them without storing them).
void put_back_prompt_line(DoorContext& door, const PromptLineCells& line)
{
    kit_set_cursor(door.kit, prompt_row, 1);
    size_t start = 0;
    while (start < line.cells.size()) {
        size_t end = start;
        std::string run;
        while (end < line.cells.size() && line.cells[end].attribute == line.cells[start].attribute)
            run.push_back(static_cast<char>(line.cells[end++].character));
        kit_set_attribute(door.kit, line.cells[start].attribute);
        kit_put_string(door.kit, run);
        start = end;
    }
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

ScreenRedraw::~ScreenRedraw()
{
    door_.open_screens.pop_back();
}

void redraw_open_screen(DoorContext& door)
{
    const uint8_t attribute = door.kit.door_control.current_attribute;
    const bool keeps_prompt_line =
        door.open_screens.empty() || door.open_screens.back().keeps_prompt_line;
    const PromptLineCells prompt_line = capture_prompt_line(door);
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
    const ScreenRedraw open(door, draw);
    return kit_get_key(door.kit, true);
}
