// Word wrap. One forward pass from a line's start to the NUL: every soft return is first taken
// as a space (a join), and whenever the line being built passes 78 bytes the nearest space in it
// becomes a soft return again (a break). A hard return or a line break mark starts a new line.
// Only spaces and soft returns trade places, so offsets of all other bytes stay put; a soft
// return the pass itself put inside an over-long word is found again as that same space.
#include "door/editor/text_store.h"

#include "door/editor/edit_support.h"

#include <vector>

namespace {

using edit_support::ReflowOutcome;

struct ReflowScan {
    TextStore& text;
    uint32_t* tracked;
    uint32_t end = 0;        // offset of the NUL
    uint32_t line_begin = 0; // first byte of the line being built
    int count = 0;           // bytes in the line being built
    ReflowOutcome outcome;
    std::vector<uint32_t> joined; // soft returns taken as spaces and not yet broken again
};

bool is_hard_return_lf(const TextStore& text, uint32_t position)
{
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
    if (insert_soft_return(scan.text, position, scan.tracked))
        ++scan.end;
    else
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
    TextStore& text = scan.text;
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

uint32_t text_end(TextStore& text, uint32_t from)
{
    const uint32_t size = static_cast<uint32_t>(text.buffer.size());
    for (uint32_t i = from; i < size; ++i)
        if (text.buffer[i] == 0)
            return i;
    text.buffer[size - 1] = 0;
    return size - 1;
}

void scan_byte(ReflowScan& scan, uint32_t& i)
{
    uint8_t* data = scan.text.buffer.data();
    ++scan.count;
    if (data[i] == soft_return) {
        if (is_hard_return_lf(scan.text, i)) {
            scan.count = 0;
            scan.line_begin = i + 1;
            return;
        }
        data[i] = ' ';
        ++scan.outcome.joins;
        scan.joined.push_back(i);
    }
    if (data[i] == line_break_mark) {
        scan.count = 0;
        scan.line_begin = i + 1;
        return;
    }
    if (scan.count > max_line_columns && data[i] != carriage_return) {
        i = break_line(scan, i);
        scan.count = 0;
        scan.line_begin = i + 1;
    }
}

} // namespace

namespace edit_support {

ReflowOutcome reflow_tracked(TextStore& text, int line, uint32_t* tracked)
{
    if (!text.allocated || text.buffer.empty())
        return {};
    const uint32_t start = line_start(text, line);
    ReflowScan scan{text, tracked, 0, start, 0, {}, {}};
    scan.end = text_end(text, start);
    text.length = scan.end; // a caller may have moved bytes and not yet recounted
    scan.line_begin = start;
    for (uint32_t i = start; i < scan.end; ++i)
        scan_byte(scan, i);
    close_text(scan);
    text.length = scan.end;
    if (!scan.joined.empty())
        scan.outcome.moved = true;
    return scan.outcome;
}

int break_long_words_tracked(TextStore& text, int line, uint32_t* tracked)
{
    if (!text.allocated || text.buffer.empty())
        return 0;
    const uint32_t start = line_start(text, line);
    const uint32_t end = text_end(text, start);
    // First count, so that nothing is inserted when not all the breaks fit.
    std::vector<uint32_t> breaks;
    uint32_t run_begin = start;
    for (uint32_t i = start; i < end; ++i) {
        const uint8_t byte = text.buffer[i];
        if (byte == ' ' || byte == soft_return || byte == line_break_mark) {
            run_begin = i + 1;
        } else if (i - run_begin + 1 > max_line_columns && byte != carriage_return) {
            breaks.push_back(run_begin + max_line_columns);
            run_begin = run_begin + max_line_columns; // the new soft return ends the run here
            i = run_begin - 1;                        // rescan from the byte after it
        }
    }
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
    return edit_support::break_long_words_tracked(text, line, nullptr);
}
