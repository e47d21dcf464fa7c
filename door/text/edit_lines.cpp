// Editing keys that work on whole lines: Enter (split), Ctrl-J (open line), Ctrl-Y (delete
// line), Ctrl-C (centre), Ctrl-T (right-justify), and removing a slash command's text.
#include "door/text/text_store.h"

#include "door/text/edit_support.h"

#include <string>

namespace {

using namespace edit_support;

// The limit checks below count both bytes, and split_line finds the new line's first byte two past
// the insertion point.
constexpr std::string_view hard_return = "\r\n";

// Room for the fixed spaces of centring and right-justifying.
constexpr uint32_t justify_room = 80;

// Copies the line out of the cursor, so split_line has to call it before place_cursor moves the
// cursor on.
EditResult started(const EditCursor& cursor, int first_column)
{
    EditResult result;
    result.applied = true;
    result.text_changed = true;
    result.first_line = cursor.line;
    result.first_column = first_column;
    return result;
}

// Enter re-wraps the rest of the paragraph unless the cursor stood at the end of its line (the
// new hard return is followed by CR or LF) or before the line's last character.
bool split_needs_reflow(const TextStore& store, uint32_t after)
{
    const TextStore::View text(store);
    const uint8_t next = text.buffer[after];
    if (next == carriage_return || next == soft_return)
        return false;
    return text.buffer[after + 1] != soft_return;
}

enum class Justify { centre, right };

// Puts fixed spaces at the line's start. A line of 20 characters gets 39 - 10 = 29 of them when
// centred and 78 - 20 = 58 when right-justified. Added spaces never take the line past 78 columns,
// so no re-wrap follows.
EditResult justify_line(TextStore& store, EditCursor& cursor, Justify how)
{
    TextStore::Raw text(store);
    if (!prepare(text, cursor))
        return EditResult{};
    // At least 80 free bytes leave 79 beside the NUL, more than the 78 spaces an empty
    // right-justified line takes, so insert_at has room.
    if (text.capacity - text.length < justify_room) {
        EditResult refused;
        refused.bell = true;
        return refused;
    }
    const int visible = visible_length(text, cursor.line);
    const int count = how == Justify::centre ? 39 - visible / 2 : max_line_columns - visible;
    EditResult result = started(cursor, 1);
    if (count > 0) {
        const ChangeScope scope(text);
        insert_at(text, line_start(text, cursor.line),
                  std::string(static_cast<size_t>(count), static_cast<char>(fixed_space)));
        settle_table(text);
        result.inserted = count;
    } else {
        // A line already wide enough still counts as applied: its text stays and only the cursor
        // is set.
        result.text_changed = false;
        result.first_column = 0;
    }
    const int end = visible_length(text, cursor.line) + 1;
    set_line(cursor, cursor.line, how == Justify::centre ? end : std::min(79, end));
    return result;
}

} // namespace

EditResult split_line(TextStore& store, EditCursor& cursor)
{
    TextStore::Raw text(store);
    // The sum has to stay below the capacity so that the NUL still fits: with a capacity of 100, a
    // length of 97 passes and 98 is refused.
    if (!prepare(text, cursor) || text.line_count >= text.max_lines ||
        text.length + hard_return.size() >= text.capacity)
        return EditResult{};
    const int line = cursor.line;
    const int old_count = text.line_count;
    ChangeScope scope(text);
    EditResult result = started(cursor, cursor.column);
    const uint32_t position = cursor_position(text, cursor);
    insert_at(text, position, hard_return);
    uint32_t after = position + 2;
    // The offset goes in by reference, so place_cursor below works with the value the re-wrap
    // leaves in it. On failure the revert takes out the hard return too, since the scope was
    // opened before the insertion.
    if (split_needs_reflow(text, after) && !rewrap(text, line, after, result.wrapped)) {
        scope.revert();
        return EditResult{};
    }
    settle_table(text);
    place_cursor(text, cursor, after);
    clamp_bottom(text, cursor);
    result.line_delta = text.line_count - old_count;
    return result;
}

EditResult open_line(TextStore& store, EditCursor& cursor)
{
    TextStore::Raw text(store);
    if (!prepare(text, cursor))
        return EditResult{};
    if (text.line_count >= text.max_lines || text.length + hard_return.size() >= text.capacity) {
        EditResult refused;
        refused.bell = true;
        return refused;
    }
    EditResult result = started(cursor, 1);
    const ChangeScope scope(text);
    // The line's own text moves down behind the hard return, and the cursor keeps its line number,
    // now that of the empty line. Nothing is re-wrapped, so the delta is exactly one.
    insert_at(text, line_start(text, cursor.line), hard_return);
    settle_table(text);
    set_line(cursor, cursor.line, 1);
    result.line_delta = 1;
    return result;
}

EditResult delete_line(TextStore& store, EditCursor& cursor)
{
    TextStore::Raw text(store);
    if (!prepare(text, cursor))
        return EditResult{};
    const int line = cursor.line;
    const int old_count = text.line_count;
    const uint32_t start = line_start(text, line);
    const uint32_t length = static_cast<uint32_t>(text.lines[line].length);
    EditResult result = started(cursor, 1);
    const ChangeScope scope(text);
    if (line == text.line_count - 1) {
        // The last line becomes an empty soft-return line.
        result.text_changed = !(length == 1 && text.buffer[start] == soft_return);
        // With "abc" and LF, length 4, the LF goes over the a and the three bytes after it are
        // removed. The one line left is what prepare needs to accept the text again.
        write_byte(text, start, soft_return);
        remove_at(text, start + 1, length - 1);
    } else {
        // The length includes the line end, so the next line takes over this line number.
        remove_at(text, start, length);
    }
    settle_table(text);
    set_line(cursor, line, 1);
    clamp_bottom(text, cursor);
    result.line_delta = text.line_count - old_count;
    return result;
}

EditResult centre_line(TextStore& text, EditCursor& cursor)
{
    return justify_line(text, cursor, Justify::centre);
}

EditResult right_justify(TextStore& text, EditCursor& cursor)
{
    return justify_line(text, cursor, Justify::right);
}

EditResult remove_slash_command(TextStore& text, EditCursor& cursor)
{
    if (!prepare(text, cursor))
        return EditResult{};
    const int visible = visible_length(text, cursor.line);
    EditResult result = started(cursor, 1);
    result.text_changed = visible > 0;
    const ChangeScope scope(text);
    // The line end is not part of the visible length and stays, so no line disappears and
    // line_delta is left alone.
    remove_at(text, line_start(text, cursor.line), static_cast<uint32_t>(visible));
    settle_table(text);
    set_line(cursor, cursor.line, 1);
    return result;
}
