// Word wrap. One forward pass from a line's start to the NUL: every soft return is first taken
// as a space (a join), and whenever the line being built passes 78 bytes the nearest space in it
// becomes a soft return again (a break). A hard return or a line break mark starts a new line.
// Only spaces and soft returns trade places, so offsets of all other bytes stay put; a soft
// return the pass itself put inside an over-long word is found again as that same space.
//
// The pass visits the bytes of a line being built a window at a time: nothing can happen before
// an LF or a line break mark, or before the byte that takes the line past 78 characters, so the
// window is searched for those and the bytes between are stepped over. A text that needs no
// change costs one search per line; the result is byte for byte that of visiting every byte.
#include "door/text/text_store.h"

#include "door/text/edit_support.h"

#include <algorithm>
#include <vector>

namespace {

using edit_support::find_byte;
using edit_support::LineEndSearch;
using edit_support::ReflowOutcome;
using edit_support::TableState;

// The lines the pass has finished, written to the line table as it goes when asked: they are
// those a rebuild would find, as the pass never changes a byte before the line it builds.
struct FinishedLines {
    bool kept = false;   // entries are being written
    bool failed = false; // a line too long for an entry: the caller rebuilds instead
    int index = 0;       // the next entry
    uint32_t start = 0;  // where its line starts
};

// The bytes in the line being built are always those from line_begin to the byte visited.
struct ReflowScan {
    TextStore::Raw text;
    uint32_t* tracked;
    uint32_t end = 0;        // offset of the NUL
    uint32_t line_begin = 0; // first byte of the line being built
    ReflowOutcome outcome;
    std::vector<uint32_t> joined; // soft returns taken as spaces and not yet broken again
    LineEndSearch ends;
    FinishedLines lines;
};

// The line being built ends with the byte at position (LF or line break mark).
void end_line(ReflowScan& scan, uint32_t position)
{
    scan.line_begin = position + 1;
    FinishedLines& lines = scan.lines;
    if (!lines.kept)
        return;
    const uint32_t length = position + 1 - lines.start;
    if (length > INT16_MAX)
        lines.failed = true;
    else if (lines.index < max_text_lines)
        scan.text.lines[lines.index] = LineEntry{static_cast<int16_t>(length), lines.start};
    ++lines.index;
    lines.start = position + 1;
}

bool is_hard_return_lf(const TextStore& store, uint32_t position)
{
    const TextStore::View text(store);
    return position > 0 && text.buffer[position - 1] == carriage_return;
}

// Puts a soft return in front of offset position, moving the rest up by one byte. Returns false
// when the capacity has no room.
bool insert_soft_return(TextStore& text, uint32_t position, uint32_t* tracked)
{
    const char lf = static_cast<char>(soft_return);
    if (!insert_raw(text, position, std::string_view(&lf, 1)))
        return false;
    if (tracked != nullptr && *tracked >= position)
        ++*tracked;
    return true;
}

void note_break(ReflowScan& scan, uint32_t position)
{
    ++scan.outcome.breaks;
    if (!scan.joined.empty() && scan.joined.back() == position)
        scan.joined.pop_back(); // the same soft return as before: nothing moved
    else
        scan.outcome.moved = true;
}

// The line being built has no space: the soft return goes after its 78th byte. It is inserted
// so that no character is lost; without room in the buffer (a text the store's own operations
// never produce) the 79th byte is given up instead.
uint32_t break_without_space(ReflowScan& scan)
{
    const uint32_t position = scan.line_begin + max_line_columns;
    ++scan.outcome.breaks;
    scan.outcome.moved = true;
    if (insert_soft_return(scan.text, position, scan.tracked)) {
        ++scan.end;
        scan.ends.inserted_at(position);
    } else
        scan.text.buffer[position] = soft_return;
    return position;
}

// Breaks the line being built at its last space, or after its 78th byte; returns the offset of
// the new soft return.
uint32_t break_line(ReflowScan& scan, uint32_t current)
{
    const uint8_t* data = scan.text.buffer.data();
    for (uint32_t i = current + 1; i > scan.line_begin; --i) {
        if (data[i - 1] == ' ') {
            scan.text.buffer[i - 1] = soft_return;
            note_break(scan, i - 1);
            return i - 1;
        }
    }
    return break_without_space(scan);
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
        text.buffer[last] = soft_return;
        note_break(scan, last);
        return;
    }
    ++scan.outcome.breaks;
    scan.outcome.moved = true;
    if (insert_soft_return(text, scan.end, scan.tracked))
        ++scan.end;
    else if (scan.end > 0)
        text.buffer[last] = soft_return;
}

uint32_t text_end(TextStore& store, uint32_t from)
{
    TextStore::Raw text(store);
    const uint32_t size = static_cast<uint32_t>(text.buffer.size());
    const uint32_t nul = find_byte(text.buffer.data(), from, size, 0);
    if (nul < size)
        return nul;
    text.buffer[size - 1] = 0;
    return size - 1;
}

void join(ReflowScan& scan, uint32_t position)
{
    scan.text.buffer[position] = ' ';
    ++scan.outcome.joins;
    scan.joined.push_back(position);
}

// Visits the byte at i; returns the offset of the next byte to visit.
uint32_t scan_byte(ReflowScan& scan, uint32_t i)
{
    const uint8_t* data = scan.text.buffer.data();
    if (data[i] == soft_return) {
        if (is_hard_return_lf(scan.text, i)) {
            end_line(scan, i);
            return i + 1;
        }
        join(scan, i);
    }
    if (data[i] == line_break_mark) {
        end_line(scan, i);
        return i + 1;
    }
    if (i - scan.line_begin + 1 > max_line_columns && data[i] != carriage_return) {
        i = break_line(scan, i);
        end_line(scan, i);
    }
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
    const uint32_t stop = std::min(last + 1, scan.end);
    for (uint32_t at = scan.ends.next(i, stop); at < stop; at = scan.ends.next(at + 1, stop)) {
        if (scan.text.buffer[at] == line_break_mark || is_hard_return_lf(scan.text, at)) {
            end_line(scan, at);
            return at + 1;
        }
        join(scan, at);
    }
    if (stop <= last)
        return stop; // the NUL came first
    if (scan.text.buffer[last] == carriage_return)
        return last + 1;
    const uint32_t broken = break_line(scan, last);
    end_line(scan, broken);
    return broken + 1;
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


// The pass; with keep_lines the line table is written from line on as far as the lines are
// finished, and the last line is left for the rebuild (lines.start and index say where).
ReflowScan reflow_pass(TextStore& store, int line, uint32_t* tracked, bool keep_lines)
{
    TextStore::Raw text(store);
    const uint32_t start = line_start(text, line);
    const uint32_t end = text_end(text, start);
    text.length = end; // a caller may have moved bytes and not yet recounted
    ReflowScan scan{text,
                    tracked,
                    end,
                    start,
                    {},
                    {},
                    LineEndSearch(text.buffer.data(), start, end),
                    FinishedLines{keep_lines, false, line, start}};
    for (uint32_t i = start; i < scan.end;)
        i = scan_window(scan, i);
    close_text(scan);
    text.length = scan.end;
    if (!scan.joined.empty())
        scan.outcome.moved = true;
    return scan;
}

// Whether rebuild_line_table(line) would start its walk at the offset the reflow starts at.
bool rebuild_starts_at_line(const TextStore& store, int line)
{
    const TextStore::View text(store);
    const int entries = std::clamp<int>(text.line_count, 0, max_text_lines);
    if (line < 0 || line >= entries)
        return false;
    return line > 0 || text.lines[0].start == 0; // line 0 is walked from offset 0
}

// The forced breaks from start to the NUL at end, line by line.
void long_word_breaks_by_walk(const uint8_t* data, uint32_t start, uint32_t end,
                              std::vector<uint32_t>& breaks)
{
    LineEndSearch ends(data, start, end);
    for (uint32_t from = start; from < end;) {
        const uint32_t stop = ends.next(from, end);
        if (stop - from > max_line_columns)
            long_word_breaks(data, from, stop, breaks);
        from = stop + 1;
    }
}

// The same from a line table that matches the text from line on; false (and nothing collected)
// when its entries are not the lines of the walk: a line beyond the table's slots, or one longer
// than an entry holds.
bool long_word_breaks_by_table(const TextStore& store, int line, std::vector<uint32_t>& breaks)
{
    const TextStore::View text(store);
    if (line < 0 || line >= text.line_count || text.line_count > max_text_lines)
        return false;
    const uint8_t* data = text.buffer.data();
    for (int index = line; index < text.line_count; ++index) {
        const LineEntry& entry = text.lines[index];
        uint32_t stop = entry.start + static_cast<uint32_t>(std::max<int>(entry.length, 0));
        const bool ended = stop > entry.start &&
                           (data[stop - 1] == soft_return || data[stop - 1] == line_break_mark);
        if (ended) {
            --stop;
        } else if (index + 1 < text.line_count) {
            breaks.clear();
            return false;
        }
        if (stop - entry.start > max_line_columns)
            long_word_breaks(data, entry.start, stop, breaks);
    }
    return true;
}

} // namespace

namespace edit_support {

ReflowOutcome reflow_tracked(TextStore& store, int line, uint32_t* tracked)
{
    TextStore::Raw text(store);
    if (!text.allocated || text.buffer.empty())
        return {};
    return reflow_pass(text, line, tracked, false).outcome;
}

ReflowOutcome reflow_and_rebuild(TextStore& store, int line, uint32_t* tracked)
{
    TextStore::Raw text(store);
    if (!text.allocated || text.buffer.empty())
        return {};
    const ReflowScan scan = reflow_pass(text, line, tracked, rebuild_starts_at_line(text, line));
    if (scan.lines.kept && !scan.lines.failed)
        rebuild_lines_from(text, scan.lines.index, scan.lines.start);
    else
        rebuild_line_table(text, line);
    return scan.outcome;
}

int break_long_words_tracked(TextStore& store, int line, uint32_t* tracked, TableState table)
{
    TextStore::Raw text(store);
    if (!text.allocated || text.buffer.empty())
        return 0;
    const uint32_t start = line_start(text, line);
    const uint32_t end = text_end(text, start);
    // First count, so that nothing is inserted when not all the breaks fit. A run of more than
    // 78 bytes needs a line of more than 78 bytes: only such lines are looked into.
    std::vector<uint32_t> breaks;
    if (table == TableState::stale || !long_word_breaks_by_table(text, line, breaks))
        long_word_breaks_by_walk(text.buffer.data(), start, end, breaks);
    if (breaks.size() > text.capacity - 1 - end)
        return -1;
    text.length = end;
    // From the back, so that the earlier offsets stay right.
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it)
        insert_soft_return(text, *it, tracked);
    return static_cast<int>(breaks.size());
}

} // namespace edit_support

int reflow_from(TextStore& text, int line)
{
    const ReflowOutcome outcome = edit_support::reflow_tracked(text, line, nullptr);
    return outcome.breaks - outcome.joins;
}

int break_long_words(TextStore& text, int line)
{
    return edit_support::break_long_words_tracked(text, line, nullptr, edit_support::TableState::stale);
}
