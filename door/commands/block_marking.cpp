// Moving the cursor to a block's first or last character, or to where a block is pasted. The
// moves are the main loop's; while the last character is marked they are held back so that the
// end never comes before the start.
#include "door/commands/block_marking.h"

#include "door/commands/blocks.h"

#include "common/key.h"
#include "door/editor/cursor_motion.h"
#include "door/screen/screen.h"
#include "door/screen/screen_redraw.h"

#include <algorithm>

namespace {

enum class Move { up, down, left, right, page_up, page_down, home, end, none };

struct KeyMove {
    Key key;
    Move move;
};

constexpr KeyMove key_moves[] = {
    {Key::up, Move::up},
    {ctrl_key('U'), Move::up},
    {Key::down, Move::down},
    {ctrl_key('D'), Move::down},
    {Key::left, Move::left},
    {ctrl_key('L'), Move::left},
    {Key::right, Move::right},
    {ctrl_key('R'), Move::right},
    {Key::page_up, Move::page_up},
    {ctrl_key('Z'), Move::page_up},
    {Key::page_down, Move::page_down},
    {ctrl_key('X'), Move::page_down},
    {Key::home, Move::home},
    {ctrl_key('N'), Move::home},
    {Key::end, Move::end},
    {ctrl_key('T'), Move::end},
};

Move move_for(Key key)
{
    const KeyMove* entry = find_key(key_moves, key);
    return entry != nullptr ? entry->move : Move::none;
}

void free_move(DoorContext& door, Move move)
{
    switch (move) {
    case Move::up: return cursor_up(door);
    case Move::down: return cursor_down(door);
    case Move::left: return cursor_left(door);
    case Move::right: return cursor_right(door);
    case Move::page_up: return page_up(door);
    case Move::page_down: return page_down(door);
    case Move::home: return cursor_home(door);
    case Move::end: return cursor_end(door);
    case Move::none: return;
    }
}

bool start_line_shown(const DoorContext& door, const BlockStart& start)
{
    return start.line >= door.cursor.top_line && start.line <= door.cursor.bottom_line;
}

// Puts the cursor at a line and column, scrolling the window to it when it lies outside.
void put_cursor(DoorContext& door, int line, int column)
{
    EditCursor& cursor = door.cursor;
    cursor.line = static_cast<int16_t>(line);
    cursor.column = static_cast<int16_t>(column);
    clamp_column(door);
    if (line < cursor.top_line || line > cursor.bottom_line) {
        normalise_window(door);
        return show_window_from(door, cursor.top_line);
    }
    place_cursor(door);
}

// Page up while the end is marked: to the start line when it is on screen, else a page up, after
// which a cursor above the start line or left of it on that line goes to the start.
void page_up_to_start(DoorContext& door, const BlockStart& start)
{
    const EditCursor& cursor = door.cursor;
    if (start_line_shown(door, start))
        return put_cursor(door, start.line, std::max<int>(cursor.column, start.column));
    page_up(door);
    if (cursor.line < start.line || (cursor.line == start.line && cursor.column < start.column))
        put_cursor(door, start.line, start.column);
}

void bounded_move(DoorContext& door, Move move, const BlockStart& start)
{
    const EditCursor& cursor = door.cursor;
    const bool on_start_line = cursor.line == start.line;
    switch (move) {
    case Move::up:
        if (cursor.line == 0 || on_start_line)
            return;
        cursor_up(door);
        if (cursor.line == start.line && cursor.column < start.column)
            put_cursor(door, start.line, start.column);
        return;
    case Move::left:
        if (cursor_position(door.text, cursor) > start.position)
            cursor_left(door);
        return;
    case Move::page_up:
        if (cursor.line != 0 && !on_start_line)
            page_up_to_start(door, start);
        return;
    case Move::home:
        if (on_start_line)
            return put_cursor(door, start.line, start.column);
        return cursor_home(door);
    default: return free_move(door, move);
    }
}

} // namespace

void draw_marking_prompt(DoorContext& door, std::string_view lead)
{
    kit_hold_output(door.kit);
    clear_prompt_line(door);
    kit_put_string(door.kit, lead);
    kit_set_attribute(door.kit, door.settings.bold_menu_colour);
    kit_put_string(door.kit, "ENTER");
    kit_set_attribute(door.kit, door.settings.normal_menu_colour);
    kit_put_string(door.kit, ">.  CTRL-Q to abort.");
    kit_release_output(door.kit);
    place_cursor(door);
}

bool move_while_marking(DoorContext& door, Key key, const BlockStart* start)
{
    const Move move = move_for(key);
    if (move == Move::none)
        return false;
    if (start == nullptr) {
        free_move(door, move);
        return true;
    }
    bounded_move(door, move, *start);
    // The rules above keep the end at or after the start; this holds it there whatever a move did.
    if (cursor_position(door.text, door.cursor) < start->position)
        put_cursor(door, start->line, start->column);
    return true;
}

std::optional<uint32_t> choose_position(DoorContext& door, const BlockStart* start)
{
    const ScreenRedraw open(
        door,
        [&door, start] {
            redraw_screen(door);
            if (start != nullptr)
                show_start_marker(door, *start);
        },
        PromptLine::kept);
    for (;;) {
        const Key key = kit_get_key(door.kit, true);
        if (key.is_none() || key == ctrl_key('Q'))
            return std::nullopt;
        if (key == Key::enter)
            return cursor_position(door.text, door.cursor);
        const int top_before = door.cursor.top_line;
        if (!move_while_marking(door, key, start) || start == nullptr)
            continue;
        if (door.cursor.top_line != top_before)
            show_start_marker(door, *start); // the redraw of the text area wiped it
    }
}

void show_start_marker(DoorContext& door, const BlockStart& start)
{
    if (!start_line_shown(door, start))
        return;
    kit_set_cursor(door.kit, text_row(door.cursor.top_line, start.line), start.column);
    kit_set_attribute(door.kit, door.settings.normal_menu_colour);
    kit_put_char(door.kit, shown_byte(door.text.buffer()[start.position]));
    place_cursor(door);
}

void hide_start_marker(DoorContext& door, const BlockStart& start)
{
    if (!start_line_shown(door, start))
        return;
    kit_set_cursor(door.kit, text_row(door.cursor.top_line, start.line), start.column);
    kit_set_attribute(door.kit, door.settings.main_text_colour);
    const uint8_t byte = door.text.buffer()[start.position];
    if (byte == carriage_return || byte == soft_return || byte == 0)
        kit_put_char(door.kit, ' '); // the end of a line shows as a blank
    else
        draw_line(door, start.position); // the rest of the line, in its quote colours if any
    place_cursor(door);
}

std::optional<BlockRange> mark_block(DoorContext& door)
{
    draw_marking_prompt(door, " Position cursor to beginning of block and press <");
    const std::optional<uint32_t> first = choose_position(door, nullptr);
    if (!first)
        return std::nullopt;
    const BlockStart start{door.cursor.line, door.cursor.column, *first};
    show_start_marker(door, start);
    draw_marking_prompt(door, " Position cursor to end of block and press <");
    const std::optional<uint32_t> last = choose_position(door, &start);
    hide_start_marker(door, start);
    if (!last)
        return std::nullopt;
    return marked_block(door.text, start.position, *last);
}
