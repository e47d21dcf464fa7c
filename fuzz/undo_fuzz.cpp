// Random edits of the text store, recorded by the undo history as the main loop records them
// (typing grouped by word, a command's steps closed one by one), with random undo and redo
// between them. After every step the store's invariants must hold; an undo must give back exactly
// the text and cursor the text had before the step it takes back, a redo exactly those after it;
// and in the end undoing everything must give back the starting text.
//
// Input: one byte for the line limit, one for the starting text, then the steps.
#include "door/text/undo_history.h"

#include "door/testing/text_invariants.h"
#include "fuzz/fuzz_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr size_t max_steps = 900; // below the history's own limit: every step stays undoable

struct State {
    std::string text;
    int line = 0;
    int column = 0;
    bool operator==(const State&) const = default;
};

// The states around one step: undo must give back before, redo after.
struct Recorded {
    State before;
    State after;
};

struct Session {
    TextStore text;
    EditCursor cursor;
    UndoHistory history;
    std::string starting_text;
    std::vector<Recorded> steps; // as the history holds them, oldest first
    size_t now = 0;              // the steps done; those after it were undone
};

State state_of(const Session& session)
{
    return State{text_bytes(session.text), session.cursor.line, session.cursor.column};
}

[[noreturn]] void fail(const std::string& what, const Session& session)
{
    std::fprintf(stderr, "undo: %s\nline %d column %d, %d lines, %u bytes, step %zu of %zu\n",
                 what.c_str(), session.cursor.line, session.cursor.column,
                 session.text.line_count(), session.text.length(), session.now,
                 session.steps.size());
    std::abort();
}

const char* const starting_texts[] = {
    "\n",
    "A first paragraph of a few words that wrap over the margin of seventy-eight columns "
    "into a second line.\r\n> a quoted line\r\n\r\nlast\n",
    "short\nsoft\nlines\nloaded\nfrom\na\nfile\r\nplain\x02" "fixed\xff" "after a mark\r\n",
};

// The splices and set_text leave the cursor to their commands: bring it back inside.
void keep_cursor_inside(Session& session)
{
    EditCursor& cursor = session.cursor;
    const int last = session.text.line_count() - 1;
    cursor.line = static_cast<int16_t>(std::clamp<int>(cursor.line, 0, last));
    cursor.column = static_cast<int16_t>(
        std::clamp<int>(cursor.column, 1, visible_length(session.text, cursor.line) + 1));
    cursor.top_line = std::min(cursor.top_line, cursor.line);
    cursor.bottom_line = static_cast<int16_t>(std::clamp<int>(cursor.bottom_line, cursor.line, last));
}

void move_cursor(Session& session, uint8_t how)
{
    const TextStore& text = session.text;
    EditCursor& cursor = session.cursor;
    switch (how % 4) {
    case 0: cursor.line = static_cast<int16_t>((how / 4) % text.line_count()); break;
    case 1: cursor.column = static_cast<int16_t>(1 + how / 4); break;
    case 2: cursor.column = 1; break;
    default: cursor.column = static_cast<int16_t>(visible_length(text, cursor.line) + 1); break;
    }
    keep_cursor_inside(session);
}

uint32_t position_in(const TextStore& text, FuzzInput& in)
{
    const uint32_t value = static_cast<uint32_t>(in.next()) << 8 | in.next();
    return value % (text.length() + 1);
}

// A typed character: mostly letters and blanks, now and then a high byte or Ctrl-A.
uint8_t typed_character(uint8_t byte)
{
    if (byte % 4 == 0)
        return ' ';
    if (byte == 9 || byte == 1 || (byte >= 128 && byte != 141 && byte != 255))
        return byte;
    return static_cast<uint8_t>('a' + byte % 26);
}

// One edit; the character it typed, or 0.
uint8_t edit(Session& session, uint8_t op, FuzzInput& in)
{
    TextStore& text = session.text;
    EditCursor& cursor = session.cursor;
    switch (op) {
    case 0: case 1: case 2: case 3: case 4: {
        const uint8_t key = typed_character(in.next());
        type_key(text, cursor, key);
        return key;
    }
    case 5: insert_macro(text, cursor, in.bytes(in.next() % 12)); break;
    case 6: split_line(text, cursor); break;
    case 7: open_line(text, cursor); break;
    case 8: delete_line(text, cursor); break;
    case 9: delete_char(text, cursor); break;
    case 10: backspace(text, cursor); break;
    case 11: centre_line(text, cursor); break;
    case 12: right_justify(text, cursor); break;
    case 13: remove_slash_command(text, cursor); break;
    case 14: {
        const uint8_t kind = in.next();
        const uint32_t position = position_in(text, in);
        const int line = line_of_position(text, position);
        const std::string bytes = in.bytes(in.next() % 60);
        switch (kind % 4) {
        case 0: insert_bytes(text, line, position, bytes); break;
        case 1: insert_unwrapped(text, line, position, bytes); break;
        case 2: erase_bytes(text, line, position, in.next() % 100); break;
        default: replace_bytes(text, line, position, in.next() % 8, bytes); break;
        }
        keep_cursor_inside(session);
        break;
    }
    case 15:
        if (in.next() % 4 == 0)
            clear_text(text, cursor);
        else
            set_text(text, cursor, in.bytes(in.next()));
        break;
    default: break;
    }
    return 0;
}

// The steps after one recorded edit.
void record(Session& session, const State& before, size_t steps_before)
{
    const State after = state_of(session);
    const size_t steps = session.history.steps();
    if (steps == steps_before + 1) { // a new step: what was undone is gone
        session.steps.resize(session.now);
        session.steps.push_back(Recorded{before, after});
        ++session.now;
    } else if (steps != steps_before) {
        fail("one edit made more than one step", session);
    } else if (after.text != before.text) { // typing joined its step
        if (session.now == 0 || session.now != session.steps.size())
            fail("a change joined no step", session);
        session.steps[session.now - 1].after = after;
    }
}

void step(Session& session, FuzzInput& in)
{
    const uint8_t op = in.next() % 22;
    if (op == 16 || op == 17) {
        const bool back = op == 16;
        const auto changed = back ? session.history.undo(session.text, session.cursor)
                                  : session.history.redo(session.text, session.cursor);
        if (changed) {
            if (back ? session.now == 0 : session.now >= session.steps.size())
                fail("the history holds a step it was never given", session);
            const Recorded& undone = session.steps[back ? session.now - 1 : session.now];
            if (!(state_of(session) == (back ? undone.before : undone.after)))
                fail(back ? "undo gave another text or cursor" : "redo gave another text or cursor",
                     session);
            session.now = back ? session.now - 1 : session.now + 1;
        } else if (back ? session.now != 0 : session.now != session.steps.size()) {
            fail(back ? "undo refused a step it holds" : "redo refused a step it holds", session);
        }
    } else if (op == 18) {
        move_cursor(session, in.next());
    } else if (op == 19) {
        session.text.set_insert_mode(!session.text.insert_mode());
    } else {
        const State before = state_of(session);
        const size_t steps = session.history.steps();
        session.history.begin(session.cursor);
        const uint8_t typed = edit(session, op == 20 ? 14 : op == 21 ? 15 : op, in);
        session.history.end(session.text, session.cursor, typed);
        record(session, before, steps);
    }
    const std::string fault = check_invariants(session.text, session.cursor);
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
    set_text(session.text, session.cursor, starting_texts[in.next() % 3]);
    session.history.attach(session.text);
    session.starting_text = text_bytes(session.text);
    for (size_t count = 0; !in.done() && count < max_steps; ++count)
        step(session, in);
    while (session.history.undo(session.text, session.cursor)) {
    }
    if (text_bytes(session.text) != session.starting_text)
        fail("undoing everything did not give the starting text", session);
    return 0;
}
