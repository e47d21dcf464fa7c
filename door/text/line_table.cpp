// The line table: walked whole from a line on, or repaired after an edit where the bytes moved.
// The repair walks the lines from the one holding the first changed byte until a line starts
// past the changed bytes where a line started before (moved by the change's delta); the entries
// after that line are the old ones moved. An edit thus costs the lines it changed and one move of
// the entries after them, whatever the length of the text.
#include "door/text/text_store.h"

#include "door/text/edit_support.h"

#include <algorithm>
#include <cstring>

namespace {

using edit_support::find_byte;
using edit_support::next_line_end;

int table_entries(const TextStore& store)
{
    const TextStore::View text(store);
    return std::clamp<int>(text.line_count, 0, max_text_lines);
}

// The offset of the NUL at or after position; writes one at the buffer's end when a caller left
// none, so that every walk stops inside the buffer.
uint32_t nul_from(TextStore& store, uint32_t position)
{
    TextStore::Raw text(store);
    const uint32_t size = static_cast<uint32_t>(text.buffer.size());
    if (size == 0)
        return 0;
    const uint32_t nul = find_byte(text.buffer.data(), std::min(position, size - 1), size, 0);
    if (nul < size)
        return nul;
    text.buffer[size - 1] = 0;
    return size - 1;
}

// The length of the line starting at position in a text whose NUL is at end. Only raw
// insertions can leave a line longer than an entry holds; it then takes several entries (which
// check_invariants reports) rather than a wrong length.
uint32_t line_length_from(const uint8_t* data, uint32_t position, uint32_t end)
{
    const uint32_t stop = next_line_end(data, position, end);
    return std::min(stop < end ? stop + 1 - position : end - position, uint32_t{INT16_MAX});
}

// The first entry of the old table, from first on, whose start is at least position.
int first_entry_from(const TextStore& store, int first, uint32_t position)
{
    const TextStore::View text(store);
    const auto begin = text.lines.begin();
    const auto found = std::lower_bound(
        begin + first, begin + table_entries(text), position,
        [](const LineEntry& entry, uint32_t value) { return entry.start < value; });
    return static_cast<int>(found - begin);
}

// The count old entries from from on, moved to to and by delta bytes; those beyond the table's
// slots are dropped (the line count still counts them).
void move_entries(TextStore& store, int from, int to, int count, int64_t delta)
{
    TextStore::Raw text(store);
    count = std::min(count, max_text_lines - to);
    if (count <= 0)
        return;
    LineEntry* entries = text.lines.data();
    if (from != to)
        std::memmove(entries + to, entries + from, static_cast<size_t>(count) * sizeof(LineEntry));
    const auto shift = static_cast<uint32_t>(delta); // modulo 2^32, as the starts are
    if (shift != 0)
        for (LineEntry* entry = entries + to; entry != entries + to + count; ++entry)
            entry->start += shift;
}

} // namespace

void rebuild_line_table(TextStore& store, int line)
{
    TextStore::Raw text(store);
    if (!text.allocated || text.buffer.empty())
        return;
    const int index = std::clamp(line, 0, std::max(table_entries(text) - 1, 0));
    edit_support::rebuild_lines_from(text, index, index == 0 ? 0 : text.lines[index].start);
}

void edit_support::rebuild_lines_from(TextStore& store, int index, uint32_t position)
{
    TextStore::Raw text(store);
    if (!text.allocated || text.buffer.empty())
        return;
    text.log.table = {};
    const uint32_t end = nul_from(text, position);
    text.length = end;
    long count = index;
    while (position < end) {
        const uint32_t length = line_length_from(text.buffer.data(), position, end);
        if (count < max_text_lines)
            text.lines[count] = LineEntry{static_cast<int16_t>(length), position};
        ++count;
        position += length;
    }
    if (count == 0) { // an empty buffer still shows one (empty) line
        text.lines[0] = LineEntry{0, 0};
        count = 1;
    }
    text.line_count = static_cast<int16_t>(std::min<long>(count, INT16_MAX));
}

void edit_support::settle_table(TextStore& store)
{
    TextStore::Raw text(store);
    const ChangedRange range = text.log.table;
    if (!range.any || !text.allocated || text.buffer.empty())
        return;
    const int old_count = text.line_count;
    const int first = std::max(line_of_position(text, range.low), 0);
    if (old_count < 1 || old_count > max_text_lines) // entries are missing: walk to the end
        return rebuild_lines_from(text, first, first == 0 ? 0 : text.lines[first].start);
    text.log.table = {};
    const uint8_t* data = text.buffer.data();
    const uint32_t end = text.length;
    const uint32_t start = first == 0 ? 0 : text.lines[first].start;
    const uint32_t new_end = range.new_end();
    // Count the changed lines up to the first old line start past the change.
    int old_index = first_entry_from(text, first, range.old_end());
    int changed_lines = 0;
    uint32_t position = start;
    while (position < end) {
        if (position >= new_end) {
            while (old_index < old_count && text.lines[old_index].start + range.delta < position)
                ++old_index;
            if (old_index < old_count && text.lines[old_index].start + range.delta == position)
                break;
        }
        position += line_length_from(data, position, end);
        ++changed_lines;
    }
    if (position >= end)
        old_index = old_count;
    const int kept = old_count - old_index;
    move_entries(text, old_index, first + changed_lines, kept, range.delta);
    long count = first;
    for (position = start; count < first + changed_lines; ++count) {
        const uint32_t length = line_length_from(data, position, end);
        if (count < max_text_lines)
            text.lines[count] = LineEntry{static_cast<int16_t>(length), position};
        position += length;
    }
    count += kept;
    if (count == 0) {
        text.lines[0] = LineEntry{0, 0};
        count = 1;
    }
    text.line_count = static_cast<int16_t>(std::min<long>(count, INT16_MAX));
}
