/*
 * Holds the byte buffer and line table of a text, and answers questions about its lines. The
 * measuring functions scan the buffer from an offset up to a terminator; their line-based forms
 * look the offset up in the table first, so they are right only while the table matches the bytes.
 * Allocation must come before anything is stored, and ends by clearing to a single LF. Changes to
 * the bytes go through the edit_support helpers, which the raw moves wrap in a change scope and
 * restore_bytes calls without one.
 */
#include "door/text/text_store.h"

#include "door/text/edit_support.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr int bytes_per_line = 81; // 78 characters, CR LF, and one spare

// The line count can exceed the table's 500 slots during an operation that is about to be refused,
// so it is clamped before it bounds an index or a search.
int table_entries(const TextStore& store)
{
    const TextStore::View text(store);
    return std::clamp<int>(text.line_count, 0, max_text_lines);
}

bool valid_line(const TextStore& text, int line)
{
    return line >= 0 && line < table_entries(text);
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

// The terminator counts but a NUL does not: "ab" with CR LF measures 4, and an offset at the NUL
// measures 0.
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

// An index past the table gives the text length, so a line just after the last one starts where
// the text ends; a negative index gives 0.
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
        // A failed allocation leaves an empty, unallocated store, not the previous text; the
        // cursor is not touched.
        store = TextStore{};
        return false;
    }
    text.capacity = capacity;
    text.max_lines = static_cast<int16_t>(lines);
    text.insert_mode = true;
    // Must be set before clear_text, which returns early on an unallocated store and would leave
    // no LF and no line entry.
    text.allocated = true;
    text.log = ChangeLog{}; // a new text: nothing recorded refers to it
    clear_text(text, cursor);
    return true;
}

void clear_text(TextStore& store, EditCursor& cursor)
{
    TextStore::Raw text(store);
    reset_cursor(cursor);
    if (!text.allocated || text.buffer.size() < 2)
        return;
    const edit_support::ChangeScope scope(text);
    const char lf = static_cast<char>(soft_return);
    edit_support::remove_at(text, 0, text.length);
    edit_support::insert_at(text, 0, std::string_view(&lf, 1));
    text.log.table = {};
    text.buffer[1] = 0;
    text.length = 1;
    text.line_count = 1;
    // One line of length 1 at offset 0, written directly because the content is known and needs no
    // scan.
    text.lines[0] = LineEntry{1, 0};
}

void release_text(TextStore& store)
{
    TextStore::Raw text(store);
    // Swapping with a temporary gives the memory back; clear() would keep the vector's capacity.
    std::vector<uint8_t>().swap(text.buffer);
    text.capacity = 0;
    text.length = 0;
    text.line_count = 0;
    text.allocated = false;
    text.log = ChangeLog{};
}

std::string text_bytes(const TextStore& store)
{
    const TextStore::View text(store);
    const size_t length = std::min<size_t>(text.length, text.buffer.size());
    return std::string(reinterpret_cast<const char*>(text.buffer.data()), length);
}

bool insert_raw(TextStore& text, uint32_t position, std::string_view bytes)
{
    const edit_support::ChangeScope scope(text);
    return edit_support::insert_at(text, position, bytes);
}

void remove_raw(TextStore& text, uint32_t position, uint32_t count)
{
    const edit_support::ChangeScope scope(text);
    edit_support::remove_at(text, position, count);
}

bool restore_bytes(TextStore& store, uint32_t position, std::string_view expected,
                   std::string_view bytes)
{
    TextStore::Raw text(store);
    // The position is tested first so that the unsigned subtraction after it cannot wrap, and the
    // size test keeps memcmp inside the text. The last test reserves the NUL's byte: with capacity
    // 82, length 80 and 3 expected bytes, up to 4 new bytes fit. All tests precede the removal, so
    // a refusal leaves the text whole and the undo history can back out of a half-made step.
    if (!text.allocated || position > text.length || expected.size() > text.length - position ||
        std::memcmp(text.buffer.data() + position, expected.data(), expected.size()) != 0 ||
        bytes.size() > text.capacity - 1 - (text.length - expected.size()))
        return false;
    edit_support::remove_at(text, position, static_cast<uint32_t>(expected.size()));
    edit_support::insert_at(text, position, bytes);
    edit_support::settle_table(text);
    return true;
}
