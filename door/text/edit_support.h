#pragma once
// What the editing operations share: the tracked re-wrap, the undo copy that lets a refused edit
// leave no trace, putting the cursor back on its character after a re-wrap, and the search for
// line ends that the walks over the text use.

#include "door/text/text_store.h"

#include <cstdint>
#include <vector>

// The text layer's way into the store: every field, writable, under the name the operations use.
// It converts back to the store for the calls it makes. Only the text layer's operations (and
// tests that build a store by hand) use it; everyone else reads through the accessors.
struct TextStore::Raw {
    explicit Raw(TextStore& text)
        : store(text), buffer(text.buffer_), capacity(text.capacity_), length(text.length_),
          line_count(text.line_count_), max_lines(text.max_lines_), lines(text.lines_),
          insert_mode(text.insert_mode_), allocated(text.allocated_)
    {
    }
    operator TextStore&() const { return store; }

    TextStore& store;
    std::vector<uint8_t>& buffer;
    uint32_t& capacity;
    uint32_t& length;
    int16_t& line_count;
    int16_t& max_lines;
    std::array<LineEntry, max_text_lines>& lines;
    bool& insert_mode;
    bool& allocated;
};

// The same fields, read only, for the operations that only look.
struct TextStore::View {
    explicit View(const TextStore& text)
        : store(text), buffer(text.buffer_), capacity(text.capacity_), length(text.length_),
          line_count(text.line_count_), max_lines(text.max_lines_), lines(text.lines_),
          insert_mode(text.insert_mode_), allocated(text.allocated_)
    {
    }
    operator const TextStore&() const { return store; }

    const TextStore& store;
    const std::vector<uint8_t>& buffer;
    const uint32_t& capacity;
    const uint32_t& length;
    const int16_t& line_count;
    const int16_t& max_lines;
    const std::array<LineEntry, max_text_lines>& lines;
    const bool& insert_mode;
    const bool& allocated;
};

namespace edit_support {

struct ReflowOutcome {
    int breaks = 0;
    int joins = 0;
    bool moved = false; // some soft return ended up elsewhere than before
};

// The offset of the first byte equal to value in data[from, to), or to.
uint32_t find_byte(const uint8_t* data, uint32_t from, uint32_t to, uint8_t value);

// Finds line ends (LF or line break mark) in a text whose NUL is at end, walking forward. Every
// line ends in LF, so that is searched for line by line; line break marks are rare, so the next
// one is searched for once and remembered until the walk has passed it.
struct LineEndSearch {
    const uint8_t* data;
    uint32_t end;
    uint32_t next_mark; // offset of the next line break mark at or after the last search, or end
    LineEndSearch(const uint8_t* text, uint32_t from, uint32_t text_end);
    // The first LF or line break mark in [from, to), or to. A walk may step back between two
    // searches only over bytes already searched (which hold no mark before the one found).
    uint32_t next(uint32_t from, uint32_t to);
    // A byte was inserted at position: a remembered mark after it moved up by one.
    void inserted_at(uint32_t position);
};

// Whether the line table is known to match the text from a line on: rebuilt from it and
// nothing changed since.
enum class TableState { stale, rebuilt };

// reflow_from and break_long_words that also keep an offset (the cursor's) on its byte. With a
// rebuilt table the long words are looked for in its long lines only, without a walk.
ReflowOutcome reflow_tracked(TextStore& text, int line, uint32_t* tracked);
int break_long_words_tracked(TextStore& text, int line, uint32_t* tracked, TableState table);
// reflow_tracked followed by rebuild_line_table(line), with the table written during the pass.
ReflowOutcome reflow_and_rebuild(TextStore& text, int line, uint32_t* tracked);
// The walk of rebuild_line_table from entry index, whose line starts at position.
void rebuild_lines_from(TextStore& text, int index, uint32_t position);

// A copy of everything an edit may change from one offset on: the bytes, the length, the table
// and the cursor.
class EditUndo {
public:
    EditUndo(const TextStore& text, const EditCursor& cursor, uint32_t from);
    void restore(TextStore& text, EditCursor& cursor) const;

private:
    uint32_t from_;
    std::vector<uint8_t> tail_;
    uint32_t length_;
    int16_t line_count_;
    std::array<LineEntry, max_text_lines> lines_;
    EditCursor cursor_;
};

// After a change at or after the start of line: breaks over-long words, reflows and rebuilds from
// it, keeping tracked on its byte. moved tells whether text went across lines. False when the
// result does not fit the capacity or max_lines (the caller restores its undo copy).
bool rewrap(TextStore& text, int line, uint32_t& tracked, bool& moved, TableState table);
bool within_limits(const TextStore& text);
// Cursor onto the character at this offset: its line, its column there.
void place_cursor(const TextStore& text, EditCursor& cursor, uint32_t position);
void set_line(EditCursor& cursor, int line, int column);
// bottom_line no lower than the last line.
void clamp_bottom(const TextStore& text, EditCursor& cursor);
// False for a store that is not allocated; otherwise brings a cursor left outside the text back
// into it.
bool prepare(const TextStore& text, EditCursor& cursor);
std::string without_nul(std::string_view bytes);
// A CR stands only in front of LF: a CR between from and to that is not followed by one gets
// it, so that a CR from outside (a macro, pasted or replacing text) ends its line as a hard
// return. False when the capacity has no room.
bool complete_hard_returns(TextStore& text, uint32_t from, uint32_t to);

} // namespace edit_support
