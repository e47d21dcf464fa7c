#include "door/text/text_store.h"

#include "door/text/edit_support.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr int bytes_per_line = 81; // 78 characters, CR LF, and one spare

int table_entries(const TextStore& store)
{
    const TextStore::View text(store);
    return std::clamp<int>(text.line_count, 0, max_text_lines);
}

bool valid_line(const TextStore& text, int line)
{
    return line >= 0 && line < table_entries(text);
}

// The offset of the NUL at or after position; writes one at the buffer's end when a caller left
// none, so that every walk stops inside the buffer.
uint32_t nul_from(TextStore& store, uint32_t position)
{
    TextStore::Raw text(store);
    const uint32_t size = static_cast<uint32_t>(text.buffer.size());
    if (size == 0)
        return 0;
    const uint32_t nul =
        edit_support::find_byte(text.buffer.data(), std::min(position, size - 1), size, 0);
    if (nul < size)
        return nul;
    text.buffer[size - 1] = 0;
    return size - 1;
}

uint8_t byte_at(const TextStore& store, uint32_t position)
{
    const TextStore::View text(store);
    return position < text.buffer.size() ? text.buffer[position] : 0;
}

void reset_cursor(EditCursor& cursor)
{
    cursor = EditCursor{};
}

} // namespace

int line_length_at(const TextStore& store, uint32_t position)
{
    const TextStore::View text(store);
    int length = 0;
    for (uint32_t i = position; i < text.buffer.size(); ++i) {
        const uint8_t byte = text.buffer[i];
        if (byte == 0)
            break;
        ++length;
        if (byte == soft_return || byte == line_break_mark)
            break;
    }
    return length;
}

int visible_length_at(const TextStore& store, uint32_t position)
{
    const TextStore::View text(store);
    int length = 0;
    for (uint32_t i = position; i < text.buffer.size(); ++i) {
        const uint8_t byte = text.buffer[i];
        if (byte == 0 || byte == carriage_return || byte == soft_return || byte == line_break_mark)
            break;
        ++length;
    }
    return length;
}

int first_word_length_at(const TextStore& store, uint32_t position)
{
    const TextStore::View text(store);
    int length = 0;
    for (uint32_t i = position; i < text.buffer.size(); ++i) {
        const uint8_t byte = text.buffer[i];
        if (byte == 0 || byte == ' ' || byte == carriage_return || byte == soft_return ||
            byte == line_break_mark)
            break;
        ++length;
    }
    return length;
}

uint32_t line_start(const TextStore& store, int line)
{
    const TextStore::View text(store);
    if (valid_line(text, line))
        return text.lines[line].start;
    return line < 0 ? 0 : text.length;
}

int visible_length(const TextStore& store, int line)
{
    const TextStore::View text(store);
    return valid_line(text, line) ? visible_length_at(text, text.lines[line].start) : 0;
}

int first_word_length(const TextStore& store, int line)
{
    const TextStore::View text(store);
    return valid_line(text, line) ? first_word_length_at(text, text.lines[line].start) : 0;
}

bool ends_with_hard_return(const TextStore& store, int line)
{
    const TextStore::View text(store);
    if (!valid_line(text, line) || text.lines[line].length < 2)
        return false;
    const uint32_t end = text.lines[line].start + static_cast<uint32_t>(text.lines[line].length);
    return byte_at(text, end - 1) == soft_return && byte_at(text, end - 2) == carriage_return;
}

uint32_t cursor_position(const TextStore& text, const EditCursor& cursor)
{
    return line_start(text, cursor.line) + static_cast<uint32_t>(std::max(cursor.column - 1, 0));
}

int line_of_position(const TextStore& store, uint32_t position)
{
    const TextStore::View text(store);
    const int entries = table_entries(text);
    if (entries == 0)
        return 0;
    const auto begin = text.lines.begin();
    const auto after = std::upper_bound(begin, begin + entries, position,
                                        [](uint32_t value, const LineEntry& entry) {
                                            return value < entry.start;
                                        });
    return std::max(static_cast<int>(after - begin) - 1, 0);
}

bool allocate_text(TextStore& store, EditCursor& cursor, int max_lines)
{
    TextStore::Raw text(store);
    const int lines = std::clamp(max_lines, 1, max_text_lines);
    const uint32_t capacity = static_cast<uint32_t>(lines * bytes_per_line + 1);
    try {
        text.buffer.assign(capacity, 0);
    } catch (const std::bad_alloc&) {
        store = TextStore{};
        return false;
    }
    text.capacity = capacity;
    text.max_lines = static_cast<int16_t>(lines);
    text.insert_mode = true;
    text.allocated = true;
    clear_text(text, cursor);
    return true;
}

void clear_text(TextStore& store, EditCursor& cursor)
{
    TextStore::Raw text(store);
    reset_cursor(cursor);
    if (!text.allocated || text.buffer.size() < 2)
        return;
    text.buffer[0] = soft_return;
    text.buffer[1] = 0;
    text.length = 1;
    text.line_count = 1;
    text.lines[0] = LineEntry{1, 0};
}

void release_text(TextStore& store)
{
    TextStore::Raw text(store);
    std::vector<uint8_t>().swap(text.buffer);
    text.capacity = 0;
    text.length = 0;
    text.line_count = 0;
    text.allocated = false;
}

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
    const uint32_t end = nul_from(text, position);
    text.length = end;
    long count = index;
    edit_support::LineEndSearch ends(text.buffer.data(), position, end);
    while (position < end) {
        const uint32_t stop = ends.next(position, end);
        // Only raw insertions can leave a line longer than an entry holds; it then takes several
        // entries (which check_invariants reports) rather than a wrong length.
        const uint32_t length =
            std::min(stop < end ? stop + 1 - position : end - position, uint32_t{INT16_MAX});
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

void enforce_line_limit(TextStore& store, EditCursor& cursor)
{
    TextStore::Raw text(store);
    if (!text.allocated || text.line_count <= text.max_lines)
        return;
    const LineEntry& last = text.lines[text.max_lines - 1];
    const uint32_t end = last.start + static_cast<uint32_t>(last.length);
    if (end > 0 && text.buffer[end - 1] == line_break_mark)
        text.buffer[end - 1] = soft_return; // the text must end in LF
    text.buffer[end] = 0;
    text.length = end;
    text.line_count = text.max_lines;
    const int16_t last_line = static_cast<int16_t>(text.max_lines - 1);
    if (cursor.line > last_line) {
        cursor.line = last_line;
        cursor.column = static_cast<int16_t>(visible_length(text, last_line) + 1);
    }
    cursor.top_line = std::min(cursor.top_line, cursor.line);
    cursor.bottom_line = std::min(cursor.bottom_line, last_line);
}

std::string text_bytes(const TextStore& store)
{
    const TextStore::View text(store);
    const size_t length = std::min<size_t>(text.length, text.buffer.size());
    return std::string(reinterpret_cast<const char*>(text.buffer.data()), length);
}

bool insert_raw(TextStore& store, uint32_t position, std::string_view bytes)
{
    TextStore::Raw text(store);
    if (!text.allocated || position > text.length)
        return false;
    if (bytes.size() > text.capacity - 1 - text.length)
        return false;
    uint8_t* data = text.buffer.data();
    const uint32_t count = static_cast<uint32_t>(bytes.size());
    std::memmove(data + position + count, data + position, text.length + 1 - position);
    std::memcpy(data + position, bytes.data(), count);
    text.length += count;
    return true;
}

void remove_raw(TextStore& store, uint32_t position, uint32_t count)
{
    TextStore::Raw text(store);
    if (!text.allocated || position >= text.length)
        return;
    count = std::min(count, text.length - position);
    uint8_t* data = text.buffer.data();
    std::memmove(data + position, data + position + count, text.length + 1 - position - count);
    text.length -= count;
}
