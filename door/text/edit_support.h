#pragma once
// What the editing operations share: the byte moves that record what they change, the scope
// that lets a refused edit leave no trace, the repair of the line table where bytes moved, the
// re-wrap, putting the cursor back on its character after it, and the search for line ends that
// the walks over the text use.

#include "door/text/text_store.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The text layer's way into the store: every field, writable, under the name the operations use.
// It converts back to the store for the calls it makes. Only the text layer's operations (and
// tests that build a store by hand) use it; everyone else reads through the accessors.
struct TextStore::Raw {
    explicit Raw(TextStore& text)
        : store(text), buffer(text.buffer_), capacity(text.capacity_), length(text.length_),
          line_count(text.line_count_), max_lines(text.max_lines_), lines(text.lines_),
          insert_mode(text.insert_mode_), allocated(text.allocated_), log(text.log_)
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
    ChangeLog& log;
};

// The same fields, read only, for the operations that only look.
struct TextStore::View {
    explicit View(const TextStore& text)
        : store(text), buffer(text.buffer_), capacity(text.capacity_), length(text.length_),
          line_count(text.line_count_), max_lines(text.max_lines_), lines(text.lines_),
          insert_mode(text.insert_mode_), allocated(text.allocated_), log(text.log_)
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
    const ChangeLog& log;
};

namespace edit_support {

struct ReflowOutcome {
    int breaks = 0;
    int joins = 0;
    bool moved = false; // some soft return ended up elsewhere than before
};

// The offset of the first byte equal to value in data[from, to), or to.
uint32_t find_byte(const uint8_t* data, uint32_t from, uint32_t to, uint8_t value);
// The first LF or line break mark in data[from, to), or to. The mark is looked for only before
// the LF, so that a walk from line to line never searches further than the line it is on.
uint32_t next_line_end(const uint8_t* data, uint32_t from, uint32_t to);

// ---- Byte moves. Every change an operation makes to the bytes goes through these, so that the
// change log knows the range it touched.

// Before the bytes [from, to) of the text as it stands are written (an insertion is from == to).
void note_change(TextStore& text, uint32_t from, uint32_t to);
// After bytes were inserted (delta > 0) or removed (delta < 0).
void note_moved(TextStore& text, int64_t delta);
// Inserts the bytes before position, moving the tail and the NUL; false (nothing moved) when
// they do not fit the capacity.
bool insert_at(TextStore& text, uint32_t position, std::string_view bytes);
// Removes count bytes at position (cut to the text).
void remove_at(TextStore& text, uint32_t position, uint32_t count);
void write_byte(TextStore& text, uint32_t position, uint8_t value);

// One operation of the store. Everything it changes becomes one TextChange when recording is on;
// revert puts the bytes and the line table back as they were before it (a refused edit leaves no
// trace). Inside another operation's scope it records nothing of its own, and revert puts back
// everything the outer operation changed so far.
class ChangeScope {
public:
    explicit ChangeScope(TextStore& text);
    ~ChangeScope();
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;
    void revert();

private:
    TextStore& text_;
    bool reverted_ = false;
};

// The end of what the open operation changed so far (bytes from there on are as it found them),
// or from when it changed nothing.
uint32_t changed_end(const TextStore& text, uint32_t from);

// Makes the line table match the text again after bytes moved: the entries of the lines that
// changed are walked anew, the entries after them move with the bytes. Entries before the first
// changed byte are taken as right.
void settle_table(TextStore& text);
// The walk of rebuild_line_table from entry index, whose line starts at position.
void rebuild_lines_from(TextStore& text, int index, uint32_t position);

// ---- Word wrap.

// The re-wrap after an operation changed bytes at or after the start of line: puts a soft return
// after the 78th character of each run of more than 78 bytes without a space in the lines it
// changed, then reflows from the line up to the first line end past the changed bytes that stays
// where it was (or the end of the text), and settles the table. Keeps tracked on its byte; moved
// tells whether text went across lines. False when the result does not fit the capacity or
// max_lines (the caller reverts its scope).
bool rewrap(TextStore& text, int line, uint32_t& tracked, bool& moved);
// The reflow alone, from line to the first line end at or past changed_end that stays where it
// was; with changed_end at the end of the text, the whole rest of it. The table is left to
// settle_table.
ReflowOutcome reflow_until(TextStore& text, int line, uint32_t changed_end, uint32_t* tracked);
// The forced breaks alone, in the lines from line on that start before changed_end; the number
// inserted, or -1 (nothing inserted) when the capacity has no room for them all.
int break_long_words(TextStore& text, int line, uint32_t changed_end, uint32_t* tracked);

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
