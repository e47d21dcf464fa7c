#pragma once
// The editing screen and the drawing routines every command uses, on the rows that
// door/screen/layout.h places. All output goes through the kit, which sends the caller only what
// changed (attributes included), so these routines never repeat an attribute themselves.

#include "common/key.h"
#include "door/context/door_context.h"
#include "door/screen/layout.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>


// Bytes the text area shows in place of what it cannot show.
constexpr uint8_t shown_control = 250;       // a control character or a line break mark
constexpr uint8_t quote_attribute = 14;      // quote prefix up to the last ">"
constexpr uint8_t quote_text_attribute = 11; // the quoted text after it

enum class CursorDirection { up, down, left, right };
enum class LineDisplay { editor, interpreted };
enum class ClockUpdate { changed_fields, full };
enum class PauseMode { hit_a_key = 0, continue_or_escape = 1 };

// Fixed parts of the screen.
void draw_title_line(DoorContext& door);
void draw_prompt_header(DoorContext& door); // clears row 2 first
void draw_bottom_lines(DoorContext& door);  // key-help and status line, the clock in full
void draw_line_count(DoorContext& door);    // "%d  " at the status line's count column
void draw_insert_mode(DoorContext& door);   // "INS" or "OVR"
// A hot-key menu text: each "^" is not shown and makes the next character bold.
void draw_hotkey_text(DoorContext& door, std::string_view text, uint8_t normal, uint8_t bold);

// The prompt line: clears row 2 from column 1 in normal_menu_colour.
void clear_prompt_line(DoorContext& door);
// Writes a message on the cleared prompt line in bold_menu_colour.
void write_prompt_message(DoorContext& door, std::string_view message);
// Shows a message on the prompt line, waits the given time, then redraws the header.
void show_prompt_message(DoorContext& door, std::string_view message, uint32_t milliseconds);

// The text area.
// Draws lines first .. last on their rows, blanks the rows below down to the key-help line, and
// places the cursor. Indices outside the window are clamped to it.
void redraw_lines(DoorContext& door, int first, int last);
// The whole screen (Ctrl-R, after chat and shell, after full-screen texts).
void redraw_screen(DoorContext& door);
// The editing screen without the prompt line header, after a full-screen display: the caller
// draws its own prompt on row 2 next.
void screen_rebuild(DoorContext& door);
// One line from a position inside it to its end, in the current attribute. The editor display
// colours quote lines and shows controls and line break marks as byte 250; the interpreted display
// applies Ctrl-A codes (the view) and stops at the line's end without showing the break mark.
void draw_line(DoorContext& door, uint32_t position, LineDisplay display = LineDisplay::editor);
// How the editor display shows one text byte (fixed space as a space, controls as byte 250).
uint8_t shown_byte(uint8_t byte);
// Text from a file other users write (the header of the message being answered), as the screen
// shows it: every control byte (C0 and DEL) as byte 250, so that none reaches the caller's
// terminal as a control. The text itself is never changed.
std::string shown_outside_text(std::string_view text);

// Cursor.
// A relative move by ANSI sequence; nothing for a count of 0. Column 1 of the current row is
// reached everywhere as a move of 80 to the left.
void move_cursor(DoorContext& door, CursorDirection direction, int count);
// Puts the terminal cursor on the EditCursor (its line's text_row in the window) in
// main_text_colour, with the shortest move the kit finds: none when it is already there, CR, CR
// LF, a relative move, the cells between written again, or a placement.
void place_cursor(DoorContext& door);
// The same shortest move to any screen position.
void move_terminal_cursor(DoorContext& door, int row, int column);

// The clock at the status line's clock column. The changed-fields update rewrites only what
// differs from the remembered date, hour and minute; true when it drew anything.
bool update_clock(DoorContext& door, ClockUpdate update = ClockUpdate::changed_fields);
std::string clock_date_text(const std::tm& time); // "%2d-%s%2d": day, month name, year

// What a prompt line's text may hold: ASCII (a file name, a code), or the characters a message
// holds, for a text to find, to put in or to correct a word with.
enum class LineInputCharacters { ascii, text };
// Edits a text on the prompt line, at the current position and attribute, from the buffer's text.
// Returns Enter or Esc (the text emptied); when the run ends it returns Esc as well.
Key line_input(DoorContext& door, std::string& buffer, int maximum,
               LineInputCharacters characters = LineInputCharacters::ascii);
// "[Hit a key]" (mode 0, returns no key) or "[Hit any key to continue; ESC to exit]" (mode 1,
// returns the key, Esc when the run has ended) in attribute 15; erased again unless the key was
// Esc.
Key pause_prompt(DoorContext& door, PauseMode mode);
// The pause prompt's text in attribute 15, as pause_prompt shows it (a screen drawn again while
// the prompt waits).
void draw_pause_text(DoorContext& door, PauseMode mode);
// Acts on a Ctrl-A code: a colour change of the kit's current attribute, or a screen action.
void apply_ctrl_a(DoorContext& door, uint8_t code);
