/*
 * Runs a full-screen window that copies lines from the quote source into the message being edited.
 * The source is loaded first, then the layout is set from the screen's rows and the cursor, and
 * keys are handled until the window closes. The handlers share one QuoteWindow, whose line numbers
 * count from 0 and are turned into screen rows when drawn. Each quoted line goes in front of the
 * insertion line, which then moves down, so successive quotes stand in the order they were picked.
 * On leaving, the editor's cursor and window are fitted to the longer text.
 */
#include "door/commands/quote_window.h"

#include "common/control_codes.h"
#include "common/exact_file.h"
#include "common/version.h"
#include "door/commands/help.h"
#include "door/commands/quote_insert.h"
#include "door/commands/quote_source.h"
#include "door/editor/hot_keys.h"
#include "door/screen/menu_character.h"
#include "door/screen/screen.h"
#include "door/screen/screen_redraw.h"

#include <algorithm>
#include <string>

namespace {

// Rows and columns count from 1. The message pane takes rows 3 to 7, and the quote pane runs from
// row 9 to the row above the key line.
constexpr int title_row = 1;
constexpr int message_bar_row = 2;
constexpr int message_pane_row = 3;
constexpr int message_pane_lines = 5;
constexpr int quote_bar_row = 8;
constexpr int quote_pane_row = 9;
constexpr int message_label_column = 34;
constexpr int quote_label_column = 35;
constexpr int last_column = 80;
constexpr int smallest_screen = 10; // room for one source line
constexpr uint8_t message_bar_colour = 0x11; // blue on blue
constexpr uint8_t quote_pane_colour = 0x0B;  // bright cyan on black
constexpr uint8_t marker_colour = 0x0E;      // yellow on black
constexpr uint8_t marker_erase_colour = 0x0F;
constexpr uint8_t blinking = 0x80;

// The state of one open window. It refers to the door's context, so the text, cursor and undo data
// changed through it are the editor's own.
struct QuoteWindow {
    explicit QuoteWindow(DoorContext& context) : door(context) {}
    DoorContext& door;
    QuoteSource source;
    QuoteStyle style = QuoteStyle::message_text;
    std::string marker; // for lines from MSGTMP
    int rows = 0; // the key line's row
    int page = 0; // the quote pane shows page + 1 lines
    // The page shows source lines first to last, both included, and the selection has to lie among
    // them for its marker to land in the pane. With 40 lines and page 14 they begin as 0 and 14.
    int first = 0;
    int last = 0;
    int selected = 0;
    // Text lines in the message pane, both included; the bottom is less than top + 4 when the text
    // ends inside the pane.
    int message_top = 0;
    int message_bottom = 0;
    // Starts as the editor's current line, and both move by the same amount with each quote.
    int insertion = 0;
};

int last_source_line(const QuoteWindow& window) { return window.source.line_count() - 1; }
int last_text_line(const QuoteWindow& window) { return window.door.text.line_count() - 1; }

void park_cursor(QuoteWindow& window) { kit_set_cursor(window.door.kit, message_bar_row, last_column); }

void show_loading(DoorContext& door)
{
    kit_set_cursor(door.kit, prompt_row, 1);
    kit_set_attribute(door.kit, door.settings.normal_menu_colour);
    kit_clear_to_eol(door.kit);
    kit_set_attribute(door.kit, door.settings.bold_menu_colour);
    kit_put_string(door.kit, " Loading quote file...");
}

// Memory is reserved before the file is opened, and the loading notice waits until the file is
// open, so either failure returns before this function draws anything.
QuoteResult load(QuoteWindow& window)
{
    DoorContext& door = window.door;
    if (!reserve_quote_source(window.source))
        return quote_no_memory;
    const std::string path = quote_source_path(door.settings.node_dir, door.settings.sbbsnode_set);
    FileHandle file = open_exact(path, FileAccess::read_binary,
                                  [&door](uint32_t milliseconds) { kit_sleep(door.kit, milliseconds); });
    if (!file.valid())
        return quote_no_source;
    show_loading(door);
    // A BBS whose message bases store UTF-8 may give the text in UTF-8: taken as such for a run
    // that saves UTF-8 or has a UTF-8 caller.
    const bool utf8_run =
        door.settings.save_utf8 || kit_caller_charset(door.kit) == CallerCharset::utf8;
    read_quote_source(file, window.source, utf8_run ? QuoteText::utf8_when_so : QuoteText::cp437);
    return quote_done;
}

// The key line on the screen's last row, the quote pane above it.
void fit_to_screen(QuoteWindow& window)
{
    // A smaller screen is laid out as if it had ten rows, which leaves row 9 for one source line.
    window.rows = std::max(window.door.settings.screen_rows, smallest_screen);
    // Eight rows lie above the pane and one below, and page is one less than the lines shown: 24
    // rows give page 14, so 15 lines on rows 9 to 23.
    window.page = window.rows - 10;
}

// Needs the source loaded, since the page is limited by its last line. The message pane starts
// with the cursor's line at the top, which is also where quotes go in.
void open(QuoteWindow& window)
{
    const DoorSettings& settings = window.door.settings;
    window.style = quote_style(settings.sbbsnode_set);
    const MessageHeader& header = window.door.header;
    window.marker = quote_marker(settings.quote_marking, header.header_present ? header.to : "");
    fit_to_screen(window);
    window.first = 0;
    window.last = std::min(window.page, last_source_line(window));
    window.selected = 0;
    window.message_top = std::max<int>(window.door.cursor.line, 0);
    window.message_bottom = std::min(window.message_top + message_pane_lines - 1, last_text_line(window));
    window.insertion = window.door.cursor.line;
}

// Drawing.

void draw_title(QuoteWindow& window)
{
    DoorContext& door = window.door;
    kit_set_cursor(door.kit, title_row, 1);
    kit_set_attribute(door.kit, door.settings.normal_menu_colour);
    kit_clear_to_eol(door.kit);
    kit_put_string(door.kit, " Scrivlet v" + std::string(scrivlet_version) + " * ");
    kit_set_attribute(door.kit, door.settings.bold_menu_colour);
    kit_put_string(door.kit, "Message Quoting system");
}

void draw_bar(DoorContext& door, int row, uint8_t colour, int label_column, std::string_view label)
{
    kit_set_cursor(door.kit, row, 1);
    kit_set_attribute(door.kit, colour);
    kit_clear_to_eol(door.kit);
    kit_set_cursor(door.kit, row, label_column);
    kit_set_attribute(door.kit, door.settings.bold_menu_colour);
    kit_put_string(door.kit, label);
}

int message_row(const QuoteWindow& window, int line) { return line - window.message_top + message_pane_row; }

// The message pane's rows from the row of line first down to its last row.
void draw_message_pane(QuoteWindow& window, int first)
{
    DoorContext& door = window.door;
    for (int line = std::max(first, window.message_top);
         line < window.message_top + message_pane_lines; ++line) {
        kit_set_cursor(door.kit, message_row(window, line), 1);
        kit_set_attribute(door.kit, door.settings.main_text_colour);
        // Rows past the end of the text are still cleared, so nothing drawn earlier stays there.
        // The blank in column 1 keeps a place for the insertion marker.
        if (line <= window.message_bottom) {
            kit_put_char(door.kit, ' ');
            draw_line(door, line_start(door.text, line));
        }
        kit_clear_to_eol(door.kit);
    }
}

void draw_insertion_marker(QuoteWindow& window, uint8_t character, uint8_t colour)
{
    kit_set_cursor(window.door.kit, message_row(window, window.insertion), 1);
    kit_set_attribute(window.door.kit, colour);
    kit_put_char(window.door.kit, character);
}

// Sets the blink bit on the text colour, so 0x07 would become 0x87. Call it after the insertion
// row is drawn, because draw_message_pane blanks column 1.
void show_insertion_marker(QuoteWindow& window)
{
    draw_insertion_marker(window, '>', window.door.settings.main_text_colour | blinking);
}

int quote_row(const QuoteWindow& window, int line) { return line - window.first + quote_pane_row; }

void draw_selection_marker(QuoteWindow& window)
{
    kit_set_cursor(window.door.kit, quote_row(window, window.selected), 1);
    kit_set_attribute(window.door.kit, marker_colour);
    kit_put_string(window.door.kit, "->");
}

void erase_selection_marker(QuoteWindow& window)
{
    kit_set_cursor(window.door.kit, quote_row(window, window.selected), 1);
    kit_set_attribute(window.door.kit, marker_erase_colour);
    kit_put_string(window.door.kit, "  ");
}

void draw_quote_pane(QuoteWindow& window)
{
    Kit& kit = window.door.kit;
    for (int row = quote_pane_row; row < window.rows; ++row) {
        const int line = window.first + row - quote_pane_row;
        kit_set_cursor(kit, row, 1);
        kit_set_attribute(kit, quote_pane_colour);
        if (line <= window.last)
            kit_put_string(kit, "   " + displayed_quote_line(window.source, line));
        kit_clear_to_eol(kit);
    }
    // Has to come last, because the three blanks in front of each line cover the marker's columns.
    draw_selection_marker(window);
}

void draw_key_line(QuoteWindow& window)
{
    DoorContext& door = window.door;
    const uint8_t normal = door.settings.normal_menu_colour;
    const uint8_t bold = door.settings.bold_menu_colour;
    kit_set_cursor(door.kit, window.rows, 1);
    kit_set_attribute(door.kit, bold);
    kit_clear_to_eol(door.kit);
    kit_put_string(door.kit, " Message Quoting Keys");
    kit_set_attribute(door.kit, normal);
    kit_put_string(door.kit, " : [");
    kit_set_attribute(door.kit, bold);
    kit_put_string(door.kit, "ENTER");
    kit_set_attribute(door.kit, normal);
    kit_put_string(door.kit, "]=Quote line  ");
    draw_hotkey_text(door, "[^Q]uit  [^H]elp", normal, bold);
}

// Draws the layout as it stands; after a change of screen rows, redraw_window must refit it first.
void draw_window(QuoteWindow& window)
{
    DoorContext& door = window.door;
    kit_set_attribute(door.kit, door.settings.main_text_colour);
    kit_clear_screen(door.kit);
    draw_title(window);
    draw_bar(door, message_bar_row, message_bar_colour, message_label_column, "Message Text");
    draw_message_pane(window, window.message_top);
    show_insertion_marker(window);
    draw_bar(door, quote_bar_row, door.settings.bold_menu_colour, quote_label_column, "Quote Text");
    draw_quote_pane(window);
    draw_key_line(window);
}

// Moving the selection.

void move_marker_to(QuoteWindow& window, int line)
{
    // The old marker is found through selected, so it is erased before selected changes. The new
    // line must already be on the page.
    erase_selection_marker(window);
    window.selected = line;
    draw_selection_marker(window);
}

void show_page(QuoteWindow& window, int first)
{
    window.first = first;
    window.last = std::min(first + window.page, last_source_line(window));
}

void select_up(QuoteWindow& window)
{
    if (window.selected == 0)
        return;
    if (window.selected - 1 >= window.first)
        return move_marker_to(window, window.selected - 1);
    --window.selected;
    show_page(window, std::max(window.first - (window.page + 1), 0));
    draw_quote_pane(window);
}

void select_down(QuoteWindow& window)
{
    if (window.selected >= last_source_line(window))
        return;
    if (window.selected + 1 <= window.last)
        return move_marker_to(window, window.selected + 1);
    ++window.selected;
    // The next page starts right after the last line shown, which is the newly selected line.
    show_page(window, window.last + 1);
    draw_quote_pane(window);
}

void page_up(QuoteWindow& window)
{
    if (window.selected == 0)
        return;
    if (window.first == 0)
        return move_marker_to(window, 0);
    const int last = window.first - 1;
    show_page(window, std::max(last - window.page, 0));
    window.last = last;
    window.selected = std::max(window.selected - (window.page + 1), 0);
    draw_quote_pane(window);
}

void page_down(QuoteWindow& window)
{
    if (window.selected >= last_source_line(window))
        return;
    if (window.last >= last_source_line(window))
        return move_marker_to(window, window.last);
    show_page(window, window.last + 1);
    window.selected = std::min(window.selected + window.page + 1, window.last);
    draw_quote_pane(window);
}

// Quoting.

// The message pane after lines were added in front of the insertion line.
void follow_insertion(QuoteWindow& window, int added)
{
    const int old_row_line = window.insertion;
    window.insertion += added;
    // A pane that was not full takes in the added lines, up to five in all: top 10 and bottom 11
    // become 10 and 12 after one line.
    window.message_bottom = std::min(window.message_top + message_pane_lines - 1,
                                     window.message_bottom + added);
    // For a full pane from 10 with the marker on 14, one added line moves the insertion to 15 and
    // the pane to 15 onwards. Eight added lines move it to 22 and the pane to 18 to 22, so the
    // marker is on its last row.
    if (window.insertion > window.message_top + message_pane_lines - 1) {
        // The marker would leave the pane: the next five lines, the insertion line among them.
        window.message_top = std::max(window.message_bottom + 1, window.insertion - message_pane_lines + 1);
        window.message_bottom = std::min(window.message_top + message_pane_lines - 1, last_text_line(window));
        draw_message_pane(window, window.message_top);
    } else {
        kit_set_cursor(window.door.kit, message_row(window, old_row_line), 1);
        kit_set_attribute(window.door.kit, window.door.settings.main_text_colour);
        kit_put_char(window.door.kit, ' ');
        // Lines above the old insertion line have not moved, so drawing starts at the first added
        // line.
        draw_message_pane(window, window.insertion - added);
    }
    show_insertion_marker(window);
}

void quote_selected(QuoteWindow& window)
{
    DoorContext& door = window.door;
    const std::string line = quoted_line(window.source, window.selected, window.style, window.marker);
    const int added = insert_quoted_line(door.text, door.cursor, window.insertion, line);
    // Nothing was inserted, so the selection, the panes and the undo steps stay as they were and
    // the caller hears a bell.
    if (added == 0) {
        kit_put_char(door.kit, control_code::bell);
        return;
    }
    follow_insertion(window, added);
    door.undo.step_done(door.text, door.cursor); // each quoted line is undone by itself
    select_down(window); // repeated Enter quotes the following lines
}

// For the screen's rows as they are now: the page from the first line shown, or from the selected
// line when that no longer fits on it.
void redraw_window(QuoteWindow& window)
{
    fit_to_screen(window);
    show_page(window, window.first);
    if (window.selected > window.last)
        show_page(window, window.selected);
    draw_window(window);
    park_cursor(window);
}

void show_help(QuoteWindow& window)
{
    show_help_page(window.door, help_quote_window);
    redraw_window(window);
}

// Leaving: the editor's window follows its current line, which moved down by the lines quoted.
void leave(QuoteWindow& window)
{
    DoorContext& door = window.door;
    EditCursor& cursor = door.cursor;
    const int rows = door.settings.screen_rows;
    window.source = QuoteSource{};
    if (cursor.line > cursor.bottom_line && cursor.line > window_last_line(cursor.top_line, rows))
        cursor.top_line = static_cast<int16_t>(std::max(cursor.line - 6, 0));
    // Needed without scrolling too, since quoting adds text lines.
    cursor.bottom_line = bottom_line_for(door.text, cursor.top_line, rows);
    // The column may be at most one past the visible text: 12 characters allow column 13.
    const int end_column = visible_length(door.text, cursor.line) + 1;
    if (cursor.column > end_column)
        cursor.column = static_cast<int16_t>(end_column);
}

struct KeyAction {
    Key key;
    void (*act)(QuoteWindow&);
};

// Ctrl+R redraws with the present layout, while help goes through redraw_window and so takes in
// changed screen rows. Keys not listed here do nothing.
constexpr KeyAction key_actions[] = {
    {Key::up, select_up},
    {Key::down, select_down},
    {Key::page_up, page_up},
    {ctrl_key('Z'), page_up},
    {Key::page_down, page_down},
    {ctrl_key('X'), page_down},
    {Key::enter, quote_selected},
    {ctrl_key('R'), draw_window},
    {character_key('h'), show_help},
    {character_key('H'), show_help},
};

// One key; false when the window closes.
bool handle_key(QuoteWindow& window, Key key)
{
    // Tested ahead of the table because its actions return nothing and so cannot close the window.
    if (menu_character(key) == 'Q')
        return false;
    const KeyAction* entry = find_key(key_actions, key);
    if (entry == nullptr)
        return true;
    entry->act(window);
    park_cursor(window);
    return true;
}

} // namespace

QuoteResult quote_window(DoorContext& door)
{
    hot_keys_off(door);
    QuoteWindow window(door);
    const QuoteResult loaded = load(window);
    if (loaded != quote_done)
        return loaded;
    open(window);
    draw_window(window);
    park_cursor(window);
    // Declared after window, so it is destroyed first and its callback's reference does not
    // outlive what it refers to.
    const ScreenRedraw open_window(door, [&window] { redraw_window(window); });
    // The key is handled before kit_ended is asked. Both ways out of the loop reach leave, so the
    // cursor is fitted to the lines already quoted even when the session ends.
    while (handle_key(window, kit_get_key(door.kit, true)) && !kit_ended(door.kit)) {
    }
    leave(window);
    return quote_done;
}
