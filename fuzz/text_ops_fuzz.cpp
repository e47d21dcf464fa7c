// Drives the text store with a stream of editing operations decoded from the input and aborts
// when an invariant breaks, when a refused operation changed anything, or when typing lost a
// character. The first byte picks the line limit (mostly small, so that the limits are hit).
#include "door/text/text_store.h"
#include "door/testing/screen_check.h"
#include "door/testing/text_invariants.h"
#include "door/screen/layout.h"
#include "fuzz/fuzz_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// One window height for both follow_cursor and check_window: if the two used different heights,
// the check would reject a window that was placed correctly.
constexpr int screen_rows = 25;

struct Session {
    TextStore text;
    EditCursor cursor;
};

// The abort is what makes libFuzzer keep the input; the cursor and sizes printed first are those
// at the moment of failure.
[[noreturn]] void fail(const std::string& what, const Session& session)
{
    std::fprintf(stderr, "text_ops: %s\nline %d column %d, %d lines, %u bytes\n", what.c_str(),
                 session.cursor.line, session.cursor.column, session.text.line_count(),
                 session.text.length());
    std::abort();
}

// Wrapping may trade a space for a soft return or back, so neither is counted and a rewrap alone
// leaves the number unchanged.
int non_blank(const TextStore& text)
{
    const std::string bytes = text_bytes(text);
    return static_cast<int>(std::count_if(bytes.begin(), bytes.end(), [](char c) {
        return c != ' ' && c != static_cast<char>(soft_return);
    }));
}

// A key for typing: mostly letters and spaces, now and then Tab, Ctrl-A or a high byte.
int typing_key(uint8_t byte)
{
    // Tested first, so a high byte divisible by five, such as 200, also becomes a space. Of the
    // rest, 7 gives 'h', while 9 and 1 pass through as Tab and Ctrl-A.
    if (byte % 5 == 0)
        return ' ';
    if (byte == 9 || byte == 1 || byte >= 128)
        return byte == 141 || byte == 255 ? 'x' : byte;
    return 'a' + byte % 26;
}

void move_cursor(Session& session, uint8_t how)
{
    const TextStore& text = session.text;
    EditCursor& cursor = session.cursor;
    const int last = text.line_count() - 1;
    const int visible = visible_length(text, cursor.line);
    switch (how % 7) {
    case 0: cursor.line = static_cast<int16_t>(std::max(cursor.line - 1, 0)); break;
    case 1: cursor.line = static_cast<int16_t>(std::min(cursor.line + 1, last)); break;
    case 2:
        // Left from column 1 goes to just past the last visible character of the line above; at
        // the very start of the text nothing moves.
        if (cursor.column > 1)
            --cursor.column;
        else if (cursor.line > 0)
            cursor.column = static_cast<int16_t>(visible_length(text, --cursor.line) + 1);
        break;
    case 3:
        // The column may reach visible + 1, the place after the last character; only from there
        // does a move right go on to the next line.
        if (cursor.column <= visible)
            ++cursor.column;
        else if (cursor.line < last)
            cursor = EditCursor{static_cast<int16_t>(cursor.line + 1), 1, cursor.top_line, 0};
        break;
    case 4: cursor.column = 1; break;
    case 5: cursor.column = static_cast<int16_t>(visible + 1); break;
    default: cursor.line = static_cast<int16_t>((how / 7) % (last + 1)); break;
    }
    // Moving up, down or by a jump keeps the old column, which the new line may not reach: column
    // 40 on a line showing 10 characters becomes 11.
    cursor.column = static_cast<int16_t>(
        std::min<int>(cursor.column, visible_length(text, cursor.line) + 1));
}

// The main loop's part: bring the window back around the cursor.
void follow_cursor(Session& session)
{
    EditCursor& cursor = session.cursor;
    if (cursor.line < cursor.top_line)
        cursor.top_line = cursor.line;
    if (cursor.line > window_last_line(cursor.top_line, screen_rows))
        cursor.top_line = static_cast<int16_t>(cursor.line - (window_lines(screen_rows) - 1));
    // Computed last, since it depends on the top line settled above.
    cursor.bottom_line = bottom_line_for(session.text, cursor.top_line, screen_rows);
}

uint32_t position_in(const TextStore& text, FuzzInput& in)
{
    const uint32_t value = static_cast<uint32_t>(in.next()) << 8 | in.next();
    // The added one lets the position equal the length, the end of the text, and keeps the divisor
    // above zero for an empty text.
    return value % (text.length() + 1);
}

// Bulk changes through the splice functions; returns whether they were applied.
bool splice(Session& session, FuzzInput& in)
{
    TextStore& text = session.text;
    const uint8_t kind = in.next();
    const uint32_t position = position_in(text, in);
    // An odd byte passes the line before the one found, so the splices also run with a starting
    // line ahead of the change.
    const int line = line_of_position(text, position) - in.next() % 2;
    const std::string bytes = in.bytes(in.next() % 100);
    bool applied = false;
    switch (kind % 4) {
    case 0: applied = insert_bytes(text, line, position, bytes); break;
    case 1: applied = insert_unwrapped(text, line, position, bytes); break;
    case 2: applied = erase_bytes(text, line, position, in.next() % 120); break;
    default: applied = replace_bytes(text, line, position, in.next() % 8, bytes); break;
    }
    // The splices leave the cursor to their caller: bring it back inside the text.
    EditCursor& cursor = session.cursor;
    // The line is clamped before the column, because the column's limit is read from the line the
    // cursor ends on.
    cursor.line = static_cast<int16_t>(std::min<int>(cursor.line, text.line_count() - 1));
    cursor.column = static_cast<int16_t>(
        std::min<int>(cursor.column, visible_length(text, cursor.line) + 1));
    follow_cursor(session);
    return applied;
}

EditResult edit(Session& session, uint8_t op, FuzzInput& in)
{
    TextStore& text = session.text;
    EditCursor& cursor = session.cursor;
    switch (op) {
    case 0: case 1: case 2: case 3: {
        const int key = typing_key(in.next());
        // Only insert mode must add exactly one non-blank character: overwriting may replace one,
        // and a space or Tab need not raise the count.
        const bool counts = text.insert_mode() && key != ' ' && key != 9;
        const int before = non_blank(text);
        const EditResult result = type_key(text, cursor, key);
        if (result.applied && counts && non_blank(text) != before + 1)
            fail("typing lost or added a character", session);
        return result;
    }
    case 4: return insert_macro(text, cursor, in.bytes(in.next() % 12));
    case 5: return split_line(text, cursor);
    case 6: return open_line(text, cursor);
    case 7: return delete_line(text, cursor);
    case 8: return delete_char(text, cursor);
    case 9: return backspace(text, cursor);
    case 10: return centre_line(text, cursor);
    case 11: return right_justify(text, cursor);
    case 12: return remove_slash_command(text, cursor);
    default: return EditResult{};
    }
}

void step(Session& session, FuzzInput& in)
{
    const uint8_t op = in.next() % 17;
    const std::string before = text_bytes(session.text);
    const EditCursor cursor_before = session.cursor;
    // Stays true for cursor moves, mode switches and set_text, so the refusal check below applies
    // only to edits and splices.
    bool applied = true;
    if (op <= 12) {
        applied = edit(session, op, in).applied;
    } else if (op == 13) {
        move_cursor(session, in.next());
    } else if (op == 14) {
        applied = splice(session, in);
    } else if (op == 15) {
        session.text.set_insert_mode(!session.text.insert_mode());
    } else if (in.next() % 8 == 0) {
        set_text(session.text, session.cursor, in.bytes(in.next()));
    }
    std::string fault = check_invariants(session.text, session.cursor);
    if (!fault.empty())
        fail(fault, session);
    // The window lines are not compared, as splice may already have moved them through
    // follow_cursor even when the store refused the change.
    if (!applied && (text_bytes(session.text) != before ||
                     session.cursor.line != cursor_before.line ||
                     session.cursor.column != cursor_before.column))
        fail("a refused operation changed the text or the cursor", session);
    // An edit can leave the window behind the cursor, so it is brought back before check_window
    // judges it.
    follow_cursor(session);
    fault = check_window(session.text, session.cursor, screen_rows);
    if (!fault.empty())
        fail(fault, session);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in{data, size};
    const int max_lines = fuzz_line_limit(in);
    Session session;
    if (!allocate_text(session.text, session.cursor, max_lines))
        return 0;
    // Each step reads at least its operation byte, so the input is used up and the loop ends.
    while (!in.done())
        step(session, in);
    return 0;
}
