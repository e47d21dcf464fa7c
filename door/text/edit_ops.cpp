// Typing and macros: bytes put in at the cursor, then, when the line has grown beyond 78
// characters, the wrap that carries its last word (with the cursor) onto the next line.
#include "door/text/text_store.h"

#include "common/key.h"
#include "door/text/edit_support.h"

#include <algorithm>

namespace {

using namespace edit_support;

constexpr int tab_key = 9;
constexpr int tab_width = 5;

// Overwrite mode never writes over the end of a line: there the byte is inserted instead.
bool is_line_end(uint8_t byte)
{
    return byte == carriage_return || byte == soft_return || byte == line_break_mark || byte == 0;
}

bool typing_refused(const TextStore& store, const EditCursor& cursor, bool tab)
{
    const TextStore::View text(store);
    if (text.line_count >= text.max_lines && text.length + tab_width >= text.capacity)
        return true;
    if (text.length + (tab ? tab_width : 1) >= text.capacity)
        return true;
    if (cursor.line < text.max_lines - 1)
        return false;
    const int visible = visible_length(text, cursor.line);
    return tab ? visible + tab_width > max_line_columns : visible >= max_line_columns;
}

// Puts count copies of byte at position, inserted or written over the characters there; returns
// the number inserted. The caller has made sure they fit.
int put_bytes(TextStore& store, uint32_t& position, uint8_t byte, int count)
{
    TextStore::Raw text(store);
    int inserted = 0;
    for (int i = 0; i < count; ++i) {
        if (text.insert_mode || is_line_end(text.buffer[position])) {
            insert_at(text, position, std::string_view(reinterpret_cast<const char*>(&byte), 1));
            ++inserted;
        } else {
            write_byte(text, position, byte);
        }
        ++position;
    }
    return inserted;
}

bool any_line_too_long(const TextStore& text, int first, int last)
{
    for (int line = first; line <= last; ++line)
        if (visible_length(text, line) > max_line_columns)
            return true;
    return false;
}

// After bytes were put in on result.first_line up to offset end: settles the table, wraps when
// a line grew beyond 78 characters, and puts the cursor after the bytes. A wrap that does not fit
// undoes everything.
EditResult finish_insertion(TextStore& store, EditCursor& cursor, ChangeScope& scope,
                            EditResult result, uint32_t end, int old_count)
{
    TextStore::Raw text(store);
    const int line = result.first_line;
    settle_table(text);
    if (any_line_too_long(text, line, line_of_position(text, end))) {
        bool moved = false;
        if (!rewrap(text, line, end, moved)) {
            scope.revert();
            return EditResult{};
        }
        result.wrapped = true;
    } else if (!within_limits(text)) {
        scope.revert();
        return EditResult{};
    }
    place_cursor(text, cursor, end);
    clamp_bottom(text, cursor);
    result.line_delta = text.line_count - old_count;
    return result;
}

EditResult started(const EditCursor& cursor)
{
    EditResult result;
    result.applied = true;
    result.text_changed = true;
    result.first_line = cursor.line;
    result.first_column = cursor.column;
    return result;
}

} // namespace

EditResult type_key(TextStore& text, EditCursor& cursor, int key)
{
    if (!is_text_character(key) || !prepare(text, cursor))
        return EditResult{};
    const bool tab = key == tab_key;
    if (typing_refused(text, cursor, tab))
        return EditResult{};
    ChangeScope scope(text);
    const int old_count = text.line_count();
    EditResult result = started(cursor);
    uint32_t position = cursor_position(text, cursor);
    const uint8_t byte = tab ? fixed_space : static_cast<uint8_t>(key);
    result.inserted = put_bytes(text, position, byte, tab ? tab_width : 1);
    return finish_insertion(text, cursor, scope, result, position, old_count);
}

EditResult insert_macro(TextStore& store, EditCursor& cursor, std::string_view macro)
{
    TextStore::Raw text(store);
    if (!prepare(text, cursor))
        return EditResult{};
    std::string bytes = without_nul(macro);
    const int last_visible = visible_length(text, text.line_count - 1);
    if (text.line_count >= text.max_lines &&
        last_visible + static_cast<int>(bytes.size()) > max_line_columns)
        return EditResult{};
    // Cut to the room left, keeping the byte for the NUL.
    bytes.resize(std::min<size_t>(bytes.size(), text.capacity - 1 - text.length));
    if (bytes.empty())
        return EditResult{};
    ChangeScope scope(text);
    const int old_count = text.line_count;
    EditResult result = started(cursor);
    const uint32_t position = cursor_position(text, cursor);
    insert_at(text, position, bytes);
    const uint32_t length = text.length;
    if (!complete_hard_returns(text, position, position + static_cast<uint32_t>(bytes.size()))) {
        scope.revert();
        return EditResult{};
    }
    result.inserted = static_cast<int>(bytes.size() + text.length - length);
    return finish_insertion(text, cursor, scope, result,
                            position + static_cast<uint32_t>(result.inserted), old_count);
}
