// The output operations: each updates the screen model and gathers the bytes that bring the
// caller's terminal to the same picture (only the attribute and cursor changes that are needed,
// and no text or clearing the caller's screen shows already). The gathered bytes are written
// when the kit next waits, so that one key's changes go out in one write. While more input is
// waiting the operations change the model alone, and the cells they changed go out once the
// input has stopped coming.
#include "common/ansi_encoder.h"
#include "common/screen_cells.h"
#include "kit/caller_screen.h"
#include "kit/colour_names.h"
#include "kit/kit_state.h"

#include <algorithm>
#include <vector>

#include <cstdarg>
#include <cstdio>

namespace {

constexpr uint8_t escape = 27;

void sync_attribute(Kit& kit)
{
    KitState& state = kit.state();
    uint8_t attribute = kit.door_control.current_attribute;
    append_sgr(state.output, state.remote.attribute, attribute);
    state.remote.attribute = attribute;
}

// The model's cursor was placed: the caller's follows with the next output.
void cursor_placed(Kit& kit)
{
    RemoteTerminal& remote = kit.state().remote;
    const ScreenCells& screen = kit.state().screen;
    if (remote.row != screen.cursor_row || remote.column != screen.cursor_column)
        remote.behind = true;
}

void sync_cursor(Kit& kit)
{
    append_cursor_move(kit);
}

void follow_model(KitState& state)
{
    state.remote.row = state.screen.cursor_row;
    state.remote.column = state.screen.cursor_column;
}

// The last column of the bottom row scrolls an ANSI-BBS terminal when written: of the model's
// rows and of the caller's own screen length.
bool at_scrolling_corner(const Kit& kit)
{
    const ScreenCells& screen = kit.state().screen;
    int rows = kit.door_control.screen_rows;
    if (screen.cursor_column != ScreenCells::columns)
        return false;
    return screen.cursor_row == screen.rows ||
           (rows >= 2 && rows < screen.rows && screen.cursor_row == rows);
}

// The model's part of a glyph while output is held.
void hold_glyph(Kit& kit, uint8_t byte)
{
    KitState& state = kit.state();
    ScreenCells& screen = state.screen;
    const int row = screen.cursor_row;
    const int column = screen.cursor_column;
    const Cell before = screen.at(row, column);
    const bool scrolls = column == ScreenCells::columns && row == screen.rows;
    cells_put_glyph(screen, byte, kit.door_control.current_attribute);
    if (scrolls)
        caller_model_scrolled(kit);
    else
        caller_cell_held(kit, row, column, before);
}

void put_glyph(Kit& kit, uint8_t byte)
{
    KitState& state = kit.state();
    if (at_scrolling_corner(kit))
        return;
    // A raw ESC would start a sequence on the caller's side: plain text shows it as a blank.
    if (byte == escape)
        byte = ' ';
    if (state.held.active)
        return hold_glyph(kit, byte);
    const uint8_t attribute = kit.door_control.current_attribute;
    sync_attribute(kit);
    sync_cursor(kit);
    state.output.push_back(static_cast<char>(byte));
    caller_glyph_written(kit, state.screen.cursor_row, state.screen.cursor_column, byte);
    bool wrapped = cells_put_glyph(state.screen, byte, attribute);
    // Terminals disagree on the pending wrap of column 80 and on control characters shown as
    // glyphs: the next output places the cursor again.
    if (wrapped || byte < 32)
        state.remote.forget_cursor();
    else
        follow_model(state);
}

// CR, LF and BS move the model's cursor alone while output is held.
void hold_control(Kit& kit, uint8_t byte)
{
    ScreenCells& screen = kit.state().screen;
    if (byte == 8)
        return cells_backspace(screen);
    if (byte == 13)
        return cells_carriage_return(screen);
    if (screen.cursor_row == screen.rows)
        caller_model_scrolled(kit);
    cells_line_feed(screen, kit.door_control.current_attribute);
}

void put_control(Kit& kit, uint8_t byte)
{
    KitState& state = kit.state();
    RemoteTerminal& remote = state.remote;
    if (state.held.active)
        return hold_control(kit, byte);
    if (byte == 8) {
        sync_cursor(kit);
        state.output.push_back(static_cast<char>(byte));
        cells_backspace(state.screen);
        follow_model(state);
        return;
    }
    // CR and LF need the caller on the model's row only: behind on it, its column is left to CR
    // or to the next output.
    if (!remote.cursor_known() || remote.row != state.screen.cursor_row)
        sync_cursor(kit);
    state.output.push_back(static_cast<char>(byte));
    if (byte == 13) {
        cells_carriage_return(state.screen);
    } else {
        caller_line_feed(kit, state.screen.cursor_row);
        cells_line_feed(state.screen, kit.door_control.current_attribute);
    }
    const int column = byte == 13 ? 1 : remote.column;
    follow_model(state);
    remote.column = column;
    remote.behind = column != state.screen.cursor_column;
}

// While output is held: a change of the model's rows first..last, and the cells it changed
// marked stale.
template <typename Change>
void hold_cells(Kit& kit, int first, int last, Change change)
{
    const auto& cells = kit.state().screen.cells;
    const std::vector<std::array<Cell, ScreenCells::columns>> before(cells.begin() + (first - 1),
                                                                     cells.begin() + last);
    change();
    for (int row = first; row <= last; ++row)
        for (int column = 1; column <= ScreenCells::columns; ++column)
            caller_cell_held(kit, row, column,
                             before[static_cast<size_t>(row - first)][static_cast<size_t>(column - 1)]);
}

// Cursor moves and colours while output is held: the model obeys them, the caller gets the cursor
// and the colours it needs with the held cells.
void hold_emulated(Kit& kit, std::string_view ansi)
{
    KitState& state = kit.state();
    uint8_t attribute = kit.door_control.current_attribute;
    InterpretEffects effects;
    interpret_ansi(state.interpreter, state.screen, attribute, ansi, effects);
    kit.door_control.current_attribute = attribute;
    cursor_placed(kit);
}

// Emulated text may set a scrolling region that the model's line feeds know nothing of: the
// caller's screen gets its whole screen back as the region (which also homes the cursor).
void leave_no_region(Kit& kit)
{
    KitState& state = kit.state();
    AnsiInterpreter& interpreter = state.interpreter;
    if (interpreter.stage != AnsiInterpreter::Stage::text || interpreter.whole_screen_region())
        return;
    append_scroll_region_reset(state.output);
    interpreter.top_margin = 1;
    interpreter.bottom_margin = 0;
    cells_set_cursor(state.screen, 1, 1);
    state.remote.forget_cursor();
}

void put_byte(Kit& kit, uint8_t byte)
{
    KitState& state = kit.state();
    switch (byte) {
    case 13:
    case 10:
    case 8: put_control(kit, byte); break;
    case 9: // tab stops differ between terminals: the model moves, the cursor is placed
        cells_tab(state.screen);
        break;
    case 7:
        if (state.held.active)
            ++state.remote.bells_held;
        else
            state.output.push_back(7);
        break;
    case 0: break;
    default: put_glyph(kit, byte); break;
    }
}

// Output gathered beyond this goes out at once, whatever is still to come.
constexpr size_t gather_limit = 65536;

// The end of every operation: the bytes wait for the next write, unless there are many.
void finish(Kit& kit)
{
    if (kit.state().output.size() >= gather_limit)
        kit_flush(kit);
}


} // namespace

void kit_put_string(Kit& kit, std::string_view text)
{
    if (kit_ended(kit))
        return;
    KitState& state = kit.state();
    const uint8_t attribute = kit.door_control.current_attribute;
    const bool skip_shown = !state.held.active && caller_may_skip_shown(kit, text);
    for (char c : text) {
        const auto byte = static_cast<uint8_t>(c);
        // What the caller shows already is passed over: the cursor goes on, and the next
        // character that differs brings the caller's cursor there the shortest way (which may
        // be the characters passed over, written again).
        if (skip_shown && caller_shows_character(kit, byte, attribute)) {
            ++state.screen.cursor_column;
            cursor_placed(kit);
            continue;
        }
        put_byte(kit, byte);
    }
    finish(kit);
}

void kit_put_char(Kit& kit, uint8_t character)
{
    if (kit_ended(kit))
        return;
    put_byte(kit, character);
    finish(kit);
}

void kit_put_emulated(Kit& kit, std::string_view ansi, bool send)
{
    if (kit_ended(kit))
        return;
    KitState& state = kit.state();
    // A local run has one screen: the terminal shows what the model obeys.
    bool to_caller = send || state.local;
    const bool keeps_cells = emulated_keeps_cells(kit, ansi);
    if (state.held.active && to_caller && keeps_cells)
        return hold_emulated(kit, ansi);
    // What the model cannot follow goes out in order, after the cells held back.
    if (state.held.active || state.remote.any_stale())
        kit_send_stale_cells(kit);
    if (!keeps_cells)
        state.remote.forget_cells();
    if (to_caller) {
        sync_attribute(kit);
        sync_cursor(kit);
        state.output.append(ansi);
    }
    uint8_t attribute = kit.door_control.current_attribute;
    InterpretEffects effects;
    interpret_ansi(state.interpreter, state.screen, attribute, ansi, effects);
    kit.door_control.current_attribute = attribute;
    if (to_caller) {
        if (effects.attribute_set)
            state.remote.attribute = attribute;
        if (effects.cursor_unsure)
            state.remote.forget_cursor();
        else
            follow_model(state);
    }
    leave_no_region(kit);
    finish(kit);
}

void kit_set_attribute(Kit& kit, int attribute)
{
    if (attribute < 0)
        return;
    kit.door_control.current_attribute = static_cast<uint8_t>(attribute & 0xFF);
}

void kit_set_colour(Kit& kit, int foreground, int background)
{
    kit_set_attribute(kit, ((foreground & 0x0F) + 16 * (background & 0x0F)) & 0xFF);
}

void kit_set_cursor(Kit& kit, int row, int column)
{
    if (kit_ended(kit))
        return;
    cells_set_cursor(kit.state().screen, row, column);
    cursor_placed(kit);
    finish(kit);
}

void kit_clear_screen(Kit& kit)
{
    if (kit_ended(kit))
        return;
    KitState& state = kit.state();
    const uint8_t attribute = kit.door_control.current_attribute;
    if (state.held.active) {
        hold_cells(kit, 1, state.screen.rows, [&] { cells_clear(state.screen, attribute); });
        return;
    }
    sync_attribute(kit);
    append_clear_screen(state.output);
    cells_clear(state.screen, attribute);
    caller_screen_cleared(kit);
    follow_model(state);
    finish(kit);
}

void kit_clear_to_eol(Kit& kit)
{
    if (kit_ended(kit))
        return;
    KitState& state = kit.state();
    const uint8_t attribute = kit.door_control.current_attribute;
    if (state.held.active) {
        const int row = state.screen.cursor_row;
        hold_cells(kit, row, row, [&] { cells_clear_to_eol(state.screen, attribute); });
        return;
    }
    if (caller_shows_blanks(kit, attribute)) { // the cursor goes there all the same
        cursor_placed(kit);
        finish(kit);
        return;
    }
    sync_attribute(kit);
    sync_cursor(kit);
    append_clear_to_eol(state.output);
    cells_clear_to_eol(state.screen, attribute);
    caller_cells_written(kit, state.screen.cursor_row, state.screen.cursor_column,
                         ScreenCells::columns);
    finish(kit);
}

namespace {

// Text with colour words between escape characters: each description sets the attribute.
void put_with_colour_words(Kit& kit, std::string_view text, char escape_char)
{
    while (!text.empty()) {
        size_t open = text.find(escape_char);
        kit_put_string(kit, text.substr(0, open));
        if (open == std::string_view::npos)
            return;
        size_t close = text.find(escape_char, open + 1);
        if (close == std::string_view::npos) {
            kit_put_string(kit, text.substr(open));
            return;
        }
        std::string_view words = text.substr(open + 1, close - open - 1);
        uint8_t attribute = 0;
        if (words.empty())
            kit_put_char(kit, static_cast<uint8_t>(escape_char)); // doubled: the character itself
        else if (attribute_of_colour_words(words, attribute))
            kit_set_attribute(kit, attribute);
        else
            kit_put_string(kit, text.substr(open, close - open + 1));
        text = text.substr(close + 1);
    }
}

} // namespace

void kit_printf(Kit& kit, const char* format, ...)
{
    char buffer[513];
    va_list arguments;
    va_start(arguments, format);
    int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    if (length < 0)
        return;
    std::string_view text(buffer, static_cast<size_t>(std::min(length, 512)));
    char escape_char = kit.door_control.colour_escape_char;
    if (escape_char != 0)
        put_with_colour_words(kit, text, escape_char);
    else
        kit_put_string(kit, text);
}
