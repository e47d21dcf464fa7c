#pragma once
// The message being written: one contiguous byte buffer holding the whole text and a table of
// where each displayed line starts. Word wrap is not a display effect: a wrapped line ends in a
// real byte (the soft return, a lone LF) and reflow re-wraps the paragraph in place.
//
// Byte vocabulary: LF alone = soft return; CR LF = hard return; 255 = line break mark (ends a
// displayed line inside an over-long loaded line, never crossed by reflow, never saved);
// 2 = fixed space (reflow does not break at it); 1 + next byte = Ctrl-A code (two ordinary
// characters for wrapping and columns); other bytes 32-254 = one column each. NUL never stands
// inside the text: it ends it; CR never stands without the LF of its hard return.
//
// Invariants, true after every operation of this interface (check_invariants of
// door/testing/text_invariants.h tests them):
// 1. line 0 starts at byte 0, each line starts where the previous one ends, the lengths add up
//    to the text length, and the byte after the text is NUL;
// 2. every line ends in a soft return, a hard return or a line break mark; the last in LF;
// 3. the empty text is one line holding a single LF;
// 4. no line holds more than 78 visible characters;
// 5. the line count never exceeds max_lines.

#include "door/text/text_change.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int max_text_lines = 500;  // the line table's size
constexpr int max_line_columns = 78; // visible characters a line may hold
constexpr uint8_t soft_return = 10;
constexpr uint8_t carriage_return = 13;
constexpr uint8_t line_break_mark = 255;
constexpr uint8_t fixed_space = 2;
constexpr uint8_t ctrl_a = 1;

struct LineEntry {
    int16_t length = 0; // bytes of the line including its terminator
    uint32_t start = 0; // offset of its first byte in the buffer
};

// The store keeps the invariants above: outside the text layer it is read only, through the
// accessors; the text layer's operations below change it through TextStore::Raw
// (door/text/edit_support.h), and insert mode is the one setting others change.
//
// While recording is on, every operation that changes the text leaves one TextChange (the range
// it replaced) for the undo history to take; a refused operation leaves none.
class TextStore {
public:
    const std::vector<uint8_t>& buffer() const { return buffer_; } // capacity bytes; text, NUL
    uint32_t capacity() const { return capacity_; } // max_lines * 81 + 1
    uint32_t length() const { return length_; }     // text bytes before the NUL
    // Entries in use. Inside an operation whose re-wrap needs more lines than max_lines (which
    // it then refuses) it counts every line of the text, beyond the table's 500 slots too.
    int16_t line_count() const { return line_count_; }
    int16_t max_lines() const { return max_lines_; }
    const std::array<LineEntry, max_text_lines>& lines() const { return lines_; }
    bool allocated() const { return allocated_; }
    bool insert_mode() const { return insert_mode_; }
    void set_insert_mode(bool insert) { insert_mode_ = insert; }
    bool recording() const { return log_.recording; }
    // Turning recording on or off drops the changes not yet taken.
    void set_recording(bool on);
    // Moves the changes recorded since the last call to the end of into, oldest first.
    void take_changes(std::vector<TextChange>& into);

    struct Raw;
    struct View;

private:
    std::vector<uint8_t> buffer_;
    uint32_t capacity_ = 0;
    uint32_t length_ = 0;
    int16_t line_count_ = 0;
    int16_t max_lines_ = 0;
    std::array<LineEntry, max_text_lines> lines_{};
    bool insert_mode_ = true;
    bool allocated_ = false;
    ChangeLog log_;
};

// All 0-based line indices and 1-based columns. top_line and bottom_line are the first and last
// lines the screen's window shows; the operations below move line and column, never move the
// window (top_line), and lower bottom_line when the line count falls below it. Bringing the
// cursor back into the window after an edit is the main loop's scroll rule.
struct EditCursor {
    int16_t line = 0;
    int16_t column = 1;
    int16_t top_line = 0;
    int16_t bottom_line = 0;
};

// Line measures. The *_at forms measure from a byte offset, the others from a line's start; a
// line index outside the table measures as an empty line.
int line_length_at(const TextStore& text, uint32_t position);   // up to and including LF or 255
int visible_length_at(const TextStore& text, uint32_t position); // before CR, LF, 255 or NUL
int first_word_length_at(const TextStore& text, uint32_t position); // before space, CR, LF, 255
int visible_length(const TextStore& text, int line);
int first_word_length(const TextStore& text, int line);
uint32_t line_start(const TextStore& text, int line);
bool ends_with_hard_return(const TextStore& text, int line);
// The offset the cursor stands before: its line's start + column - 1.
uint32_t cursor_position(const TextStore& text, const EditCursor& cursor);
// The line whose bytes hold this offset (the last line for the offset of the NUL or beyond).
int line_of_position(const TextStore& text, uint32_t position);

// Store management. allocate_text fails (false) only when the buffer cannot be had; a max_lines
// below 1 is taken as 1 and one above 500 as 500, so that the empty line always has room.
bool allocate_text(TextStore& text, EditCursor& cursor, int max_lines);
// The empty text again; the cursor at line 0, column 1, top and bottom line 0.
void clear_text(TextStore& text, EditCursor& cursor);
void release_text(TextStore& text);

// Walks from this line's start to the NUL, one table entry per line; sets the line count (every
// line of the text, also beyond the table) and the text length (the offset of the NUL). The
// operations below repair only the entries of the lines they changed; this is for a text whose
// bytes were put in by hand.
void rebuild_line_table(TextStore& text, int line);

// Replaces the whole text with these bytes (already in the store's vocabulary), ending it with a
// soft return when it does not end in LF, and rebuilds the table; keeps what fits: the first
// max_lines lines and capacity - 1 bytes. NUL bytes are dropped, a CR without its LF gets one,
// and a line longer than 78 visible characters gets a line break mark after its 78th byte (as a
// loaded file does). The cursor goes to the start of the text as clear_text puts it.
void set_text(TextStore& text, EditCursor& cursor, std::string_view bytes);
// The text bytes, without the NUL.
std::string text_bytes(const TextStore& text);

// What an editing operation did, for the screen update of the main loop.
struct EditResult {
    bool applied = false;      // false: refused, text and cursor unchanged
    bool bell = false;         // the refusal sounds the bell (Ctrl-J full, centre/justify)
    bool text_changed = false; // false when only the cursor moved (Backspace without room to
                               // join goes to the end of the previous line)
    bool wrapped = false;      // a forced break or reflow moved text across lines (typing's
                               // wrap, a re-wrap after Enter, Delete or Backspace)
    int line_delta = 0;        // change in the line count
    int inserted = 0;          // bytes inserted at the cursor (typing: 1 or 5 in insert mode,
                               // fewer in overwrite mode; a macro: its length as inserted;
                               // centre and right-justify: the fixed spaces put in)
    int first_line = 0;        // line (after the edit) holding the first changed character:
                               // the old current line, or for a Backspace join the line above
    int first_column = 0;      // column of that character on first_line (0 when nothing
                               // changed). With wrapped or line_delta != 0 the lines below
                               // first_line changed as well.
};

// The editing operations of the main loop. Each keeps every invariant; a refused one leaves text
// and cursor as they were. An edit whose re-wrap would need more than max_lines lines or more
// than the capacity is refused rather than cutting the end of the text.
//
// Word wrap after an edit re-wraps from the edited line on and stops at the first line end past
// the changed bytes that stays where it was (a hard return, a line break mark, or a soft return
// the re-wrap puts back in its place): the lines after it wrap as they did before, so the work
// of a key depends on the lines it changes, not on the length of the text. (A line left shorter
// than the re-wrap would make it, by a load, Ctrl-Y or overwriting, is re-wrapped when an edit
// reaches it, not by an edit above it.)
EditResult type_key(TextStore& text, EditCursor& cursor, int key); // 1, 9, 32-254 but 141
// NUL bytes of a macro are dropped; a CR in it ends its line as a hard return.
EditResult insert_macro(TextStore& text, EditCursor& cursor, std::string_view macro);
EditResult split_line(TextStore& text, EditCursor& cursor);   // Enter
EditResult open_line(TextStore& text, EditCursor& cursor);    // Ctrl-J
EditResult delete_line(TextStore& text, EditCursor& cursor);  // Ctrl-Y
EditResult delete_char(TextStore& text, EditCursor& cursor);  // Del
EditResult backspace(TextStore& text, EditCursor& cursor);    // Backspace
EditResult centre_line(TextStore& text, EditCursor& cursor);  // Ctrl-C
EditResult right_justify(TextStore& text, EditCursor& cursor); // Ctrl-T
EditResult remove_slash_command(TextStore& text, EditCursor& cursor);

// Inserts bytes at a position (the store's vocabulary; NUL bytes are dropped, and a CR without
// its LF, also one left by the edit, gets one), then breaks
// over-long words, reflows and rebuilds from that line (the line holding the position or an
// earlier one). Refused (false, nothing changed) when the result would not fit the capacity or
// the line limit. Used by paste and replace. A text that would no longer end in LF gets its
// soft return back.
bool insert_bytes(TextStore& text, int line, uint32_t position, std::string_view bytes);
// As insert_bytes, without word wrap: only the table is rebuilt, and a line that grows beyond 78
// visible characters gets a line break mark after its 78th byte. For whole lines such as a
// quoted line ending in CR LF.
bool insert_unwrapped(TextStore& text, int line, uint32_t position, std::string_view bytes);
// Removes count bytes at a position (cut to the text), then breaks over-long words, reflows and
// rebuilds from that line. Refused (false, nothing changed) in the rare case where joining two
// words would need more lines than max_lines; a text left without its final LF gets it back.
bool erase_bytes(TextStore& text, int line, uint32_t position, uint32_t count);
// Replaces count bytes at a position by these bytes in one step (search and replace, spelling
// corrections): the same reflow and the same refusals as insert_bytes.
bool replace_bytes(TextStore& text, int line, uint32_t position, uint32_t count,
                   std::string_view bytes);

// Raw block moves for a caller that settles the text itself: they move the tail and the NUL,
// update the text length and nothing else; the caller rebuilds the table and keeps the
// vocabulary (no NUL, no CR without LF). insert_raw is refused (false) when the bytes do not fit
// the capacity.
bool insert_raw(TextStore& text, uint32_t position, std::string_view bytes);
void remove_raw(TextStore& text, uint32_t position, uint32_t count);

// For the undo history: when the count bytes at position are those of expected, puts these bytes
// in their place and repairs the line table, recording nothing. The text is then one it was
// before, so it keeps every invariant. False (nothing changed) when the bytes differ.
bool restore_bytes(TextStore& text, uint32_t position, std::string_view expected,
                   std::string_view bytes);
