// Delete and Backspace: removing a character, or the line end between two lines, and re-wrapping
// what follows so that the next line's first word comes up when it now fits.
#include "door/text/text_store.h"

#include "door/text/edit_support.h"

namespace {

using namespace edit_support;

// The word before the cursor: back to the previous space or LF, or the line's start.
int last_word_length(const TextStore& store, uint32_t start, uint32_t position)
{
    const TextStore::View text(store);
    int length = 0;
    while (position > start) {
        const uint8_t byte = text.buffer[position - 1];
        if (byte == ' ' || byte == soft_return)
            break;
        ++length;
        --position;
    }
    return length;
}

// Joining the line before the last allowed one with the last: refused when neither the next
// line's first word fits onto this line nor this line's last word onto the next one, as the
// join could then need one line more than allowed.
bool join_refused_at_limit(const TextStore& store, int line, uint32_t position)
{
    const TextStore::View text(store);
    if (line != text.max_lines - 2 || line + 1 >= text.line_count)
        return false;
    const int length = text.lines[line].length;
    const int next_length = text.lines[line + 1].length;
    const int last_word = last_word_length(text, line_start(text, line), position);
    return length + first_word_length(text, line + 1) > max_line_columns &&
           next_length + last_word > max_line_columns;
}

EditResult started(int line, int column)
{
    EditResult result;
    result.applied = true;
    result.text_changed = true;
    result.first_line = line;
    result.first_column = column;
    return result;
}

// Removes count bytes at position, re-wraps from line when asked, and puts the cursor on the
// byte that followed them. Undoes everything when the re-wrap does not fit.
EditResult remove_and_settle(TextStore& store, EditCursor& cursor, EditResult result,
                             uint32_t position, uint32_t count, bool reflow)
{
    TextStore::Raw text(store);
    const int line = result.first_line;
    const int old_count = text.line_count;
    ChangeScope scope(text);
    remove_at(text, position, count);
    if (reflow && !rewrap(text, line, position, result.wrapped)) {
        scope.revert();
        return EditResult{};
    }
    settle_table(text);
    place_cursor(text, cursor, position);
    clamp_bottom(text, cursor);
    result.line_delta = text.line_count - old_count;
    return result;
}

// Backspace at column 1: the line end of the line above goes when the first word fits there,
// otherwise the cursor only moves to the end of that line.
EditResult join_with_previous(TextStore& store, EditCursor& cursor)
{
    TextStore::Raw text(store);
    const int previous = cursor.line - 1;
    const int previous_visible = visible_length(text, previous);
    if (previous_visible + first_word_length(text, cursor.line) >= max_line_columns + 1) {
        EditResult moved;
        moved.applied = true;
        moved.first_line = previous;
        set_line(cursor, previous, previous_visible + 1);
        return moved;
    }
    const uint32_t start = line_start(text, previous);
    uint32_t terminator = start + static_cast<uint32_t>(text.lines[previous].length) - 1;
    uint32_t count = 1;
    if (ends_with_hard_return(text, previous)) {
        --terminator;
        count = 2;
    }
    EditResult result = started(previous, static_cast<int>(terminator - start) + 1);
    return remove_and_settle(text, cursor, result, terminator, count, true);
}

} // namespace

EditResult delete_char(TextStore& store, EditCursor& cursor)
{
    TextStore::Raw text(store);
    if (!prepare(text, cursor))
        return EditResult{};
    const int line = cursor.line;
    const uint32_t position = cursor_position(text, cursor);
    const uint8_t byte = text.buffer[position];
    const bool at_end = cursor.column == visible_length(text, line) + 1;
    if (at_end && line == text.line_count - 1)
        return EditResult{};
    if (byte == line_break_mark)
        return EditResult{};
    if (at_end && byte == soft_return && join_refused_at_limit(text, line, position))
        return EditResult{};
    const bool hard = byte == carriage_return && text.buffer[position + 1] == soft_return;
    return remove_and_settle(text, cursor, started(line, cursor.column), position, hard ? 2 : 1,
                             true);
}

EditResult backspace(TextStore& store, EditCursor& cursor)
{
    TextStore::Raw text(store);
    if (!prepare(text, cursor) || (cursor.line == 0 && cursor.column == 1))
        return EditResult{};
    if (cursor.column == 1)
        return join_with_previous(text, cursor);
    const int line = cursor.line;
    const uint32_t position = cursor_position(text, cursor) - 1;
    EditResult result = started(line, cursor.column - 1);
    // The next line's first word may now fit here: re-wrap, unless a hard return ends the line.
    const bool last = line == text.line_count - 1;
    const int next_word = first_word_length(text, line + 1);
    const bool reflow = !last && !ends_with_hard_return(text, line) &&
                        visible_length(text, line) - 1 + next_word < max_line_columns + 1;
    return remove_and_settle(text, cursor, result, position, 1, reflow);
}
