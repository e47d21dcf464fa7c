/*
 * Keeps cursor and text in step around an edit. prepare pulls the cursor into the text before an
 * offset is taken from it; once bytes have changed, rewrap lays out the lines again with one
 * offset carried along, and place_cursor turns such an offset back into line and column. rewrap
 * relies on an open ChangeScope, whose noted range tells it how far to go, and leaves undoing to
 * its caller.
 */
#include "door/text/edit_support.h"

#include <algorithm>
#include <cstring>

namespace edit_support {

// Returns to when the byte is absent. The early return also keeps to - from from wrapping round to
// a huge length.
uint32_t find_byte(const uint8_t* data, uint32_t from, uint32_t to, uint8_t value)
{
    if (from >= to)
        return to;
    const void* found = std::memchr(data + from, value, to - from);
    return found == nullptr ? to : static_cast<uint32_t>(static_cast<const uint8_t*>(found) - data);
}

// The second search stops at the LF, so the nearer of the two wins: LF at 40 and mark at 12 give
// 12, a mark at 50 gives 40.
uint32_t next_line_end(const uint8_t* data, uint32_t from, uint32_t to)
{
    const uint32_t lf = find_byte(data, from, to, soft_return);
    return find_byte(data, from, lf, line_break_mark);
}

bool within_limits(const TextStore& store)
{
    const TextStore::View text(store);
    return text.line_count <= text.max_lines && text.length < text.capacity;
}

bool rewrap(TextStore& text, int line, uint32_t& tracked, bool& moved)
{
    const uint32_t start = line_start(text, line);
    const int added = break_long_words(text, line, changed_end(text, start), &tracked);
    if (added < 0)
        return false;
    // The end is asked for again, as breaking long words may have widened the changed range.
    const ReflowOutcome outcome = reflow_until(text, line, changed_end(text, start), &tracked);
    settle_table(text);
    moved = added > 0 || outcome.moved;
    return within_limits(text);
}

void set_line(EditCursor& cursor, int line, int column)
{
    cursor.line = static_cast<int16_t>(line);
    cursor.column = static_cast<int16_t>(column);
}

void place_cursor(const TextStore& text, EditCursor& cursor, uint32_t position)
{
    const int line = line_of_position(text, position);
    const uint32_t start = line_start(text, line);
    // The min keeps the unsigned subtraction from wrapping: an offset before the line's start
    // gives column 1.
    const int column = static_cast<int>(position - std::min(position, start)) + 1;
    set_line(cursor, line, std::min(column, visible_length(text, line) + 1));
}

void clamp_bottom(const TextStore& store, EditCursor& cursor)
{
    const TextStore::View text(store);
    const int last = std::max(text.line_count - 1, 0);
    if (cursor.bottom_line > last)
        cursor.bottom_line = static_cast<int16_t>(last);
}

bool prepare(const TextStore& store, EditCursor& cursor)
{
    const TextStore::View text(store);
    if (!text.allocated || text.line_count < 1 || text.buffer.size() != text.capacity)
        return false;
    if (cursor.top_line < 0)
        cursor.top_line = 0;
    const int entries = std::min<int>(text.line_count, max_text_lines);
    const int line = std::clamp<int>(cursor.line, 0, entries - 1);
    // Measured on the clamped line, not the cursor's old one; one past the last character is still
    // a valid column.
    const int column = std::clamp<int>(cursor.column, 1, visible_length(text, line) + 1);
    if (line != cursor.line || column != cursor.column)
        set_line(cursor, line, column);
    return true;
}

std::string without_nul(std::string_view bytes)
{
    std::string clean(bytes);
    clean.erase(std::remove(clean.begin(), clean.end(), '\0'), clean.end());
    return clean;
}

bool complete_hard_returns(TextStore& store, uint32_t from, uint32_t to)
{
    TextStore::Raw text(store);
    const char lf = static_cast<char>(soft_return);
    for (uint32_t i = from; i < std::min(to, text.length); ++i) {
        if (text.buffer[i] != carriage_return || text.buffer[i + 1] == soft_return)
            continue;
        if (!insert_at(text, i + 1, std::string_view(&lf, 1)))
            return false;
        // The inserted LF pushes the rest of the range one byte on, so its end moves too;
        // otherwise a CR at the end would be missed.
        ++to;
    }
    return true;
}

} // namespace edit_support
