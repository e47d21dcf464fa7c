// Word wrap. One forward pass from a line's start: every soft return is first taken as a space
// (a join), and whenever the line being built passes 78 bytes the nearest space in it becomes a
// soft return again (a break). A hard return or a line break mark starts a new line. Only spaces
// and soft returns trade places, so offsets of all other bytes stay put; a soft return the pass
// itself put inside an over-long word is found again as that same space.
//
// The pass stops at the first line end past the bytes the operation changed that stays where it
// was: a hard return, a line break mark, or a soft return broken again where it stood. The next
// line then starts where a line started before, on bytes nobody changed, and a text the store
// wrapped re-wraps from there to what it already is; so a key costs the lines it changes.
//
// The pass visits the bytes of a line being built a window at a time: nothing can happen before
// an LF or a line break mark, or before the byte that takes the line past 78 characters, so the
// window is searched for those and the bytes between are stepped over. A line that needs no
// change costs one search; the result is byte for byte that of visiting every byte.
#include "door/text/text_store.h"

#include "door/text/edit_support.h"

#include <algorithm>
#include <vector>

namespace {

using edit_support::find_byte;
using edit_support::next_line_end;
using edit_support::ReflowOutcome;
using edit_support::write_byte;

constexpr uint32_t no_join = UINT32_MAX;

// The bytes in the line being built are always those from line_begin to the byte visited.
struct ReflowScan {
    TextStore::Raw text;
    uint32_t* tracked;
    uint32_t changed_end = 0; // bytes from here on are as the operation found them
    uint32_t end = 0;         // offset of the NUL
    uint32_t line_begin = 0;  // first byte of the line being built
    ReflowOutcome outcome;
    uint32_t last_join = no_join; // the latest soft return taken as a space and not broken again
    int rebroken = 0;             // soft returns broken again where they stood
    bool stopped = false;
};

// The line being built ends with the byte at position (LF or line break mark); kept when that
// byte ended a line before as well.
void end_line(ReflowScan& scan, uint32_t position, bool kept)
{
    scan.line_begin = position + 1;
    if (kept && position >= scan.changed_end)
        scan.stopped = true;
}

bool is_hard_return_lf(const TextStore& store, uint32_t position)
{
    const TextStore::View text(store);
    return position > 0 && text.buffer[position - 1] == carriage_return;
}

// An offset after the byte inserted at position moves up by one; the changed bytes now reach
// past the new one.
void move_for_insertion(uint32_t& offset, uint32_t position)
{
    if (offset >= position)
        ++offset;
}

// Puts a soft return in front of offset position, moving the rest up by one byte. Returns false
// when the capacity has no room.
bool insert_soft_return(TextStore& text, uint32_t position, uint32_t* tracked)
{
    const char lf = static_cast<char>(soft_return);
    if (!edit_support::insert_at(text, position, std::string_view(&lf, 1)))
        return false;
    if (tracked != nullptr)
        move_for_insertion(*tracked, position);
    return true;
}

// True when the break is at the soft return that stood there.
bool note_break(ReflowScan& scan, uint32_t position)
{
    ++scan.outcome.breaks;
    if (scan.last_join == position) {
        scan.last_join = no_join;
        ++scan.rebroken;
        return true;
    }
    scan.outcome.moved = true;
    return false;
}

void insert_during_scan(ReflowScan& scan, uint32_t position)
{
    if (insert_soft_return(scan.text, position, scan.tracked)) {
        ++scan.end;
        if (scan.changed_end != UINT32_MAX) // everything changed stays everything
            move_for_insertion(scan.changed_end, position);
        scan.changed_end = std::max(scan.changed_end, position + 1);
    } else {
        write_byte(scan.text, position, soft_return);
    }
}

// The line being built has no space: the soft return goes after its 78th byte. It is inserted
// so that no character is lost; without room in the buffer (a text the store's own operations
// never produce) the 79th byte is given up instead.
uint32_t break_without_space(ReflowScan& scan)
{
    const uint32_t position = scan.line_begin + max_line_columns;
    ++scan.outcome.breaks;
    scan.outcome.moved = true;
    insert_during_scan(scan, position);
    return position;
}

// Breaks the line being built at its last space, or after its 78th byte, and ends it there.
// Returns the offset of the new soft return.
uint32_t break_line(ReflowScan& scan, uint32_t current)
{
    const uint8_t* data = scan.text.buffer.data();
    for (uint32_t i = current + 1; i > scan.line_begin; --i) {
        if (data[i - 1] == ' ') {
            write_byte(scan.text, i - 1, soft_return);
            end_line(scan, i - 1, note_break(scan, i - 1));
            return i - 1;
        }
    }
    const uint32_t position = break_without_space(scan);
    end_line(scan, position, false);
    return position;
}

// Restores the final soft return that the pass turned into a space. A text that ended in some
// other byte (a caller broke the invariant) gets an LF appended instead, when there is room.
void close_text(ReflowScan& scan)
{
    TextStore::Raw& text = scan.text;
    const uint32_t last = scan.end == 0 ? 0 : scan.end - 1;
    if (scan.end > 0 && text.buffer[last] == soft_return)
        return;
    if (scan.end > 0 && text.buffer[last] == ' ') {
        write_byte(text, last, soft_return);
        note_break(scan, last);
        return;
    }
    ++scan.outcome.breaks;
    scan.outcome.moved = true;
    if (insert_soft_return(text, scan.end, scan.tracked))
        ++scan.end;
    else if (scan.end > 0)
        write_byte(text, last, soft_return);
}

void join(ReflowScan& scan, uint32_t position)
{
    write_byte(scan.text, position, ' ');
    ++scan.outcome.joins;
    scan.last_join = position;
}

// Visits the byte at i; returns the offset of the next byte to visit.
uint32_t scan_byte(ReflowScan& scan, uint32_t i)
{
    const uint8_t* data = scan.text.buffer.data();
    if (data[i] == soft_return) {
        if (is_hard_return_lf(scan.text, i)) {
            end_line(scan, i, true);
            return i + 1;
        }
        join(scan, i);
    }
    if (data[i] == line_break_mark) {
        end_line(scan, i, true);
        return i + 1;
    }
    if (i - scan.line_begin + 1 > max_line_columns && data[i] != carriage_return)
        i = break_line(scan, i);
    return i + 1;
}

// Visits the bytes from i up to the one that takes the line being built past 78 characters (or
// to the NUL); returns the offset of the next byte to visit. Only LF, line break marks and that
// last byte can change anything.
uint32_t scan_window(ReflowScan& scan, uint32_t i)
{
    const uint32_t last = scan.line_begin + max_line_columns;
    if (i > last) // beyond a CR that stood at the margin: byte by byte
        return scan_byte(scan, i);
    const uint8_t* data = scan.text.buffer.data();
    const uint32_t stop = std::min(last + 1, scan.end);
    for (uint32_t at = next_line_end(data, i, stop); at < stop;
         at = next_line_end(data, at + 1, stop)) {
        if (data[at] == line_break_mark || is_hard_return_lf(scan.text, at)) {
            end_line(scan, at, true);
            return at + 1;
        }
        join(scan, at);
    }
    if (stop <= last)
        return stop; // the NUL came first
    if (data[last] == carriage_return)
        return last + 1;
    return break_line(scan, last) + 1;
}

// Collects the forced breaks of break_long_words for the bytes from..to, which hold no LF or
// line break mark and follow one (or the start of the walk).
void long_word_breaks(const uint8_t* data, uint32_t from, uint32_t to,
                      std::vector<uint32_t>& breaks)
{
    uint32_t run_begin = from;
    for (uint32_t i = from; i < to; ++i) {
        const uint8_t byte = data[i];
        if (byte == ' ') {
            run_begin = i + 1;
        } else if (i - run_begin + 1 > max_line_columns && byte != carriage_return) {
            breaks.push_back(run_begin + max_line_columns);
            run_begin = run_begin + max_line_columns; // the new soft return ends the run here
            i = run_begin - 1;                        // rescan from the byte after it
        }
    }
}

} // namespace

namespace edit_support {

ReflowOutcome reflow_until(TextStore& store, int line, uint32_t changed_end, uint32_t* tracked)
{
    TextStore::Raw text(store);
    if (!text.allocated || text.buffer.empty())
        return {};
    const uint32_t start = std::min(line_start(text, line), text.length);
    ReflowScan scan{text, tracked, changed_end, text.length, start, {}, no_join, 0, false};
    for (uint32_t i = start; i < scan.end && !scan.stopped;)
        i = scan_window(scan, i);
    if (!scan.stopped)
        close_text(scan);
    if (scan.outcome.joins != scan.rebroken)
        scan.outcome.moved = true; // lines were joined
    return scan.outcome;
}

int break_long_words(TextStore& store, int line, uint32_t changed_end, uint32_t* tracked)
{
    TextStore::Raw text(store);
    if (!text.allocated || text.buffer.empty())
        return 0;
    const uint8_t* data = text.buffer.data();
    const uint32_t end = text.length;
    // First count, so that nothing is inserted when not all the breaks fit. A run of more than
    // 78 bytes needs a line of more than 78 bytes, and only a changed line can be one.
    std::vector<uint32_t> breaks;
    uint32_t from = std::min(line_start(text, line), end);
    do {
        const uint32_t stop = next_line_end(data, from, end);
        if (stop - from > max_line_columns)
            long_word_breaks(data, from, stop, breaks);
        from = stop + 1;
    } while (from < end && from < changed_end);
    if (breaks.size() > text.capacity - 1 - end)
        return -1;
    // From the back, so that the earlier offsets stay right.
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it)
        insert_soft_return(text, *it, tracked);
    return static_cast<int>(breaks.size());
}

} // namespace edit_support
