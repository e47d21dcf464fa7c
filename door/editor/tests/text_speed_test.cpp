// Typing made fast. The walks over the text (line table, forced breaks, reflow) skip from line
// end to line end instead of visiting every byte: they are checked against the plain forms that
// visit every byte, on random texts of the whole byte vocabulary (and bytes outside it), from
// random lines, with tables that are right or stale, and over random streams of editing
// operations. An edit re-wraps and repairs the table only as far as it changed the lines: on a
// wrapped text that is the same as the plain forms working to the end of the text. The kit leaves
// out what the caller's screen shows already: random editing sessions must leave the caller with
// the same screen as a kit that sends everything.
#include "door/context/door_context.h"
#include "door/testing/text_invariants.h"
#include "door/text/edit_support.h"
#include "door/testing/door_run.h"
#include "door/text/text_store.h"
#include "door/screen/layout.h"
#include "kit/ansi_interpreter.h"
#include "kit/testing/scripted_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// ---- The plain forms: one byte at a time, as the rules are written.

void plain_insert_soft_return(TextStore& text, uint32_t position, uint32_t* tracked, bool& done)
{
    const char lf = static_cast<char>(soft_return);
    done = insert_raw(text, position, std::string_view(&lf, 1));
    if (done && tracked != nullptr && *tracked >= position)
        ++*tracked;
}

uint32_t plain_text_end(TextStore& store, uint32_t from)
{
    TextStore::Raw text(store);
    const uint32_t size = static_cast<uint32_t>(text.buffer.size());
    for (uint32_t i = from; i < size; ++i)
        if (text.buffer[i] == 0)
            return i;
    text.buffer[size - 1] = 0;
    return size - 1;
}

void plain_rebuild(TextStore& store, int line)
{
    TextStore::Raw text(store);
    if (!text.allocated || text.buffer.empty())
        return;
    const int entries = std::clamp<int>(text.line_count, 0, max_text_lines);
    const int index = std::clamp(line, 0, std::max(entries - 1, 0));
    uint32_t position = index == 0 ? 0 : text.lines[index].start;
    const uint32_t size = static_cast<uint32_t>(text.buffer.size());
    uint32_t end = size - 1;
    bool found = false;
    for (uint32_t i = std::min(position, size - 1); i < size && !found; ++i)
        if (text.buffer[i] == 0) {
            end = i;
            found = true;
        }
    if (!found)
        text.buffer[size - 1] = 0;
    text.length = end;
    long count = index;
    while (position < end) {
        int length = 0;
        for (uint32_t i = position; i < size; ++i) {
            const uint8_t byte = text.buffer[i];
            if (byte == 0)
                break;
            ++length;
            if (byte == soft_return || byte == line_break_mark)
                break;
        }
        length = std::min(length, int{INT16_MAX});
        if (count < max_text_lines)
            text.lines[count] = LineEntry{static_cast<int16_t>(length), position};
        ++count;
        position += static_cast<uint32_t>(length);
    }
    if (count == 0) {
        text.lines[0] = LineEntry{0, 0};
        count = 1;
    }
    text.line_count = static_cast<int16_t>(std::min<long>(count, INT16_MAX));
}

int plain_break_long_words(TextStore& store, int line, uint32_t* tracked)
{
    TextStore::Raw text(store);
    if (!text.allocated || text.buffer.empty())
        return 0;
    const uint32_t start = line_start(text, line);
    const uint32_t end = plain_text_end(text, start);
    std::vector<uint32_t> breaks;
    uint32_t run_begin = start;
    for (uint32_t i = start; i < end; ++i) {
        const uint8_t byte = text.buffer[i];
        if (byte == ' ' || byte == soft_return || byte == line_break_mark) {
            run_begin = i + 1;
        } else if (i - run_begin + 1 > max_line_columns && byte != carriage_return) {
            breaks.push_back(run_begin + max_line_columns);
            run_begin = run_begin + max_line_columns;
            i = run_begin - 1;
        }
    }
    if (breaks.size() > text.capacity - 1 - end)
        return -1;
    text.length = end;
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) {
        bool done = false;
        plain_insert_soft_return(text, *it, tracked, done);
    }
    return static_cast<int>(breaks.size());
}

struct PlainReflow {
    TextStore::Raw text;
    uint32_t* tracked;
    uint32_t end = 0;
    uint32_t line_begin = 0;
    int count = 0;
    edit_support::ReflowOutcome outcome;
    std::vector<uint32_t> joined;

    void note_break(uint32_t position)
    {
        ++outcome.breaks;
        if (!joined.empty() && joined.back() == position)
            joined.pop_back();
        else
            outcome.moved = true;
    }
    uint32_t break_line(uint32_t current)
    {
        for (uint32_t i = current + 1; i > line_begin; --i) {
            if (text.buffer[i - 1] == ' ') {
                text.buffer[i - 1] = soft_return;
                note_break(i - 1);
                return i - 1;
            }
        }
        const uint32_t position = line_begin + max_line_columns;
        ++outcome.breaks;
        outcome.moved = true;
        bool done = false;
        plain_insert_soft_return(text, position, tracked, done);
        if (done)
            ++end;
        else
            text.buffer[position] = soft_return;
        return position;
    }
    void scan_byte(uint32_t& i)
    {
        uint8_t* data = text.buffer.data();
        ++count;
        if (data[i] == soft_return) {
            if (i > 0 && data[i - 1] == carriage_return) {
                count = 0;
                line_begin = i + 1;
                return;
            }
            data[i] = ' ';
            ++outcome.joins;
            joined.push_back(i);
        }
        if (data[i] == line_break_mark) {
            count = 0;
            line_begin = i + 1;
            return;
        }
        if (count > max_line_columns && data[i] != carriage_return) {
            i = break_line(i);
            count = 0;
            line_begin = i + 1;
        }
    }
    void close_text()
    {
        const uint32_t last = end == 0 ? 0 : end - 1;
        if (end > 0 && text.buffer[last] == soft_return)
            return;
        if (end > 0 && text.buffer[last] == ' ') {
            text.buffer[last] = soft_return;
            note_break(last);
            return;
        }
        ++outcome.breaks;
        outcome.moved = true;
        bool done = false;
        plain_insert_soft_return(text, end, tracked, done);
        if (done)
            ++end;
        else if (end > 0)
            text.buffer[last] = soft_return;
    }
};

edit_support::ReflowOutcome plain_reflow(TextStore& store, int line, uint32_t* tracked)
{
    TextStore::Raw text(store);
    if (!text.allocated || text.buffer.empty())
        return {};
    const uint32_t start = line_start(text, line);
    PlainReflow scan{text, tracked, 0, 0, 0, {}, {}};
    scan.end = plain_text_end(text, start);
    text.length = scan.end;
    scan.line_begin = start;
    for (uint32_t i = start; i < scan.end; ++i)
        scan.scan_byte(i);
    scan.close_text();
    text.length = scan.end;
    if (!scan.joined.empty())
        scan.outcome.moved = true;
    return scan.outcome;
}

// ---- Random texts.

struct Random {
    std::mt19937 engine;
    explicit Random(unsigned seed) : engine(seed) {}
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(engine); }
    bool one_in(int n) { return below(n) == 0; }
};

// Pieces of text: words of every length around the margin, spaces, both returns, line break
// marks, fixed spaces, Ctrl-A codes, and now and then a CR without its LF or a NUL.
std::string random_piece(Random& random)
{
    switch (random.below(16)) {
    case 0: return "\n";
    case 1: return "\r\n";
    case 2: return std::string(1, static_cast<char>(line_break_mark));
    case 3: return std::string(static_cast<size_t>(1 + random.below(3)), ' ');
    case 4: return std::string(1, static_cast<char>(fixed_space));
    case 5: return "\x01R";
    case 6: return random.one_in(8) ? "\r" : "\n\n";
    case 7: return random.one_in(40) ? std::string(1, '\0') : " ";
    case 8: return std::string(static_cast<size_t>(60 + random.below(120)), 'w');
    case 9: return std::string(static_cast<size_t>(70 + random.below(12)), 'm') + " ";
    default:
        return std::string(static_cast<size_t>(1 + random.below(12)),
                           static_cast<char>('a' + random.below(26))) +
               " ";
    }
}

// A store of a random size filled with random pieces; the table right (from a plain rebuild)
// or left stale from an earlier text.
TextStore random_store(Random& random)
{
    TextStore store;
    TextStore::Raw text(store);
    EditCursor cursor;
    allocate_text(text, cursor, 1 + random.below(random.one_in(4) ? 500 : 40));
    std::string bytes;
    const size_t target = static_cast<size_t>(random.below(static_cast<int>(text.capacity) + 40));
    while (bytes.size() < target)
        bytes += random_piece(random);
    if (!random.one_in(10))
        bytes += "\n";
    const bool without_nul = random.one_in(30);
    const size_t room = without_nul ? text.capacity : text.capacity - 1;
    bytes.resize(std::min(bytes.size(), room));
    std::copy(bytes.begin(), bytes.end(), text.buffer.begin());
    if (!without_nul)
        text.buffer[bytes.size()] = 0;
    text.length = static_cast<uint32_t>(std::min<size_t>(bytes.size(), text.capacity - 1));
    text.line_count = 1;
    plain_rebuild(text, 0);
    if (random.one_in(4)) { // stale: the text moved under the table
        const uint32_t at = static_cast<uint32_t>(random.below(static_cast<int>(text.length) + 1));
        const std::string more(static_cast<size_t>(random.below(90)), random.one_in(2) ? 'q' : ' ');
        insert_raw(text, at, more);
    }
    if (without_nul)
        text.buffer[text.capacity - 1] = 'z';
    return store;
}

int random_line(Random& random, const TextStore& store)
{
    const TextStore::View text(store);
    return random.below(std::min<int>(text.line_count, max_text_lines) + 2) - 1;
}

void expect_same_store(const TextStore& fast, const TextStore& plain, const std::string& what)
{
    ASSERT_EQ(fast.buffer(), plain.buffer()) << what;
    ASSERT_EQ(fast.length(), plain.length()) << what;
    ASSERT_EQ(fast.line_count(), plain.line_count()) << what;
    const int entries = std::clamp<int>(plain.line_count(), 0, max_text_lines);
    for (int line = 0; line < entries; ++line) {
        ASSERT_EQ(fast.lines()[line].start, plain.lines()[line].start) << what << " line " << line;
        ASSERT_EQ(fast.lines()[line].length, plain.lines()[line].length) << what << " line " << line;
    }
}

uint32_t random_offset(Random& random, const TextStore& store)
{
    const TextStore::View text(store);
    return static_cast<uint32_t>(random.below(static_cast<int>(text.length) + 2));
}

// The text ends at its first NUL, as the plain forms take it (one is written at the buffer's end
// when there is none): the store's own walks go by its length.
void end_at_first_nul(TextStore& store)
{
    TextStore::Raw text(store);
    text.length = plain_text_end(text, 0);
}

// Each walk, fast and plain, on copies of the same store.
void compare_walks(const TextStore& original, Random& random, const std::string& what)
{
    const int line = random_line(random, original);
    {
        TextStore fast = original;
        TextStore plain = original;
        rebuild_line_table(fast, line);
        plain_rebuild(plain, line);
        expect_same_store(fast, plain, what + " rebuild from " + std::to_string(line));
    }
    TextStore ended = original;
    end_at_first_nul(ended);
    {
        TextStore fast = ended;
        TextStore plain = ended;
        uint32_t fast_tracked = random_offset(random, original);
        uint32_t plain_tracked = fast_tracked;
        ASSERT_EQ(edit_support::break_long_words(fast, line, UINT32_MAX, &fast_tracked),
                  plain_break_long_words(plain, line, &plain_tracked))
            << what;
        ASSERT_EQ(fast_tracked, plain_tracked) << what;
        expect_same_store(fast, plain, what + " breaks from " + std::to_string(line));
    }
    {
        TextStore fast = ended;
        TextStore plain = ended;
        uint32_t fast_tracked = random_offset(random, original);
        uint32_t plain_tracked = fast_tracked;
        const edit_support::ReflowOutcome a =
            edit_support::reflow_until(fast, line, UINT32_MAX, &fast_tracked);
        const edit_support::ReflowOutcome b = plain_reflow(plain, line, &plain_tracked);
        ASSERT_EQ(a.breaks, b.breaks) << what;
        ASSERT_EQ(a.joins, b.joins) << what;
        ASSERT_EQ(a.moved, b.moved) << what;
        ASSERT_EQ(fast_tracked, plain_tracked) << what;
        expect_same_store(fast, plain, what + " reflow from " + std::to_string(line));
    }
}

// A text as word wrap leaves it: random pieces in the store's vocabulary, broken and reflowed by
// the plain forms from the first line, with its table.
TextStore wrapped_store(Random& random)
{
    TextStore store;
    EditCursor cursor;
    allocate_text(store, cursor, random.one_in(4) ? max_text_lines : 1 + random.below(60));
    std::string bytes;
    const size_t target = static_cast<size_t>(random.below(static_cast<int>(store.capacity()) / 2));
    while (bytes.size() < target)
        bytes += random_piece(random);
    set_text(store, cursor, bytes);
    plain_break_long_words(store, 0, nullptr);
    plain_reflow(store, 0, nullptr);
    plain_rebuild(store, 0);
    return store;
}

// Bytes put in or taken out at position, as an operation would, ahead of its re-wrap; false when
// the change would leave a CR without its LF (the operations complete those first).
bool change_bytes(TextStore& store, Random& random, uint32_t position)
{
    if (random.one_in(2)) {
        std::string piece = random_piece(random);
        piece.erase(std::remove(piece.begin(), piece.end(), '\0'), piece.end());
        if (!piece.empty() && piece.back() == '\r')
            piece += '\n';
        if (!edit_support::insert_at(store, position, piece))
            return false;
    } else {
        const uint32_t last = store.length() - 1; // the final LF stays
        edit_support::remove_at(store, position,
                                std::min<uint32_t>(1 + random.below(8), last - std::min(last, position)));
    }
    const std::string bytes = text_bytes(store);
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return false;
    return true;
}

// An edit of a wrapped text: its re-wrap stops where the lines are as before, and gives what
// the plain forms give working to the end of the text.
void compare_edit_rewrap(const TextStore& original, Random& random, const std::string& what)
{
    const uint32_t position = static_cast<uint32_t>(random.below(static_cast<int>(original.length())));
    const int line = std::max(0, line_of_position(original, position) - (random.one_in(3) ? 1 : 0));
    TextStore fast = original;
    TextStore plain = original;
    uint32_t fast_tracked = random_offset(random, original);
    uint32_t plain_tracked = fast_tracked;
    bool fast_fits = false;
    bool fast_moved = false;
    {
        edit_support::ChangeScope scope(fast);
        Random same = random;
        if (!change_bytes(fast, random, position) || !change_bytes(plain, same, position))
            return;
        if (fast_tracked > position)
            fast_tracked = plain_tracked = position;
        fast_fits = edit_support::rewrap(fast, line, fast_tracked, fast_moved);
    }
    const int added = plain_break_long_words(plain, line, &plain_tracked);
    bool plain_fits = added >= 0;
    bool plain_moved = false;
    if (plain_fits) {
        plain_moved = plain_reflow(plain, line, &plain_tracked).moved || added > 0;
        plain_rebuild(plain, line);
        plain_fits = edit_support::within_limits(plain);
    }
    const std::string where = what + " edit at " + std::to_string(position) + " rewrap from " +
                              std::to_string(line);
    ASSERT_EQ(fast_fits, plain_fits) << where;
    ASSERT_EQ(fast_moved, plain_moved) << where;
    ASSERT_EQ(fast_tracked, plain_tracked) << where;
    expect_same_store(fast, plain, where);
}

TEST(TextSpeed, AnEditOfAWrappedTextRewrapsAsFarAsTheLinesChange)
{
    Random random(424242);
    for (int round = 0; round < 3000; ++round) {
        const TextStore text = wrapped_store(random);
        compare_edit_rewrap(text, random, "text " + std::to_string(round));
        if (testing::Test::HasFatalFailure())
            return;
    }
}

// The table after bytes moved anywhere, repaired where they moved, is the table a walk of the
// whole text makes.
TEST(TextSpeed, TheTableRepairMatchesAWalkOfTheWholeText)
{
    Random random(77);
    for (int round = 0; round < 3000; ++round) {
        TextStore fast = wrapped_store(random);
        const int moves = 1 + random.below(3);
        for (int move = 0; move < moves; ++move) {
            const uint32_t position =
                static_cast<uint32_t>(random.below(static_cast<int>(fast.length())));
            if (random.one_in(3))
                edit_support::write_byte(fast, position,
                                         random.one_in(2) ? soft_return : static_cast<uint8_t>('q'));
            else
                change_bytes(fast, random, position);
        }
        edit_support::settle_table(fast);
        TextStore plain = fast;
        plain_rebuild(plain, 0);
        expect_same_store(fast, plain, "round " + std::to_string(round));
        if (testing::Test::HasFatalFailure())
            return;
    }
}

TEST(TextSpeed, WalksMatchThePlainFormsOnRandomTexts)
{
    Random random(20240601);
    for (int round = 0; round < 3000; ++round) {
        const TextStore text = random_store(random);
        compare_walks(text, random, "text " + std::to_string(round));
        if (testing::Test::HasFatalFailure())
            return;
    }
}

// Full texts around the margin: lines and words of an exact fit, one byte over, one byte under.
TEST(TextSpeed, WalksMatchThePlainFormsAtTheMargin)
{
    Random random(7);
    for (int width = 74; width <= 82; ++width) {
        TextStore store;
        TextStore::Raw text(store);
        EditCursor cursor;
        allocate_text(text, cursor, max_text_lines);
        std::string bytes;
        const char* ends[] = {"\n", "\r\n", "\xFF"};
        while (bytes.size() + 200 < text.capacity) {
            const char* end = ends[random.below(3)];
            if (random.one_in(3)) // a word as long as the line
                bytes += std::string(static_cast<size_t>(width - 1), 'w') + end;
            else
                bytes += std::string(static_cast<size_t>(width - 6), 'a') + " bcde" + end;
        }
        bytes += "\n";
        // As written, not as set_text would cut them: typing makes such lines too.
        bytes.resize(std::min<size_t>(bytes.size(), text.capacity - 1));
        std::copy(bytes.begin(), bytes.end(), text.buffer.begin());
        text.buffer[bytes.size()] = 0;
        plain_rebuild(text, 0);
        for (int round = 0; round < 20; ++round)
            compare_walks(text, random, "width " + std::to_string(width));
    }
}

// Only raw insertions make a line longer than a table entry holds: the walks still agree.
TEST(TextSpeed, WalksMatchThePlainFormsOnALineLongerThanAnEntry)
{
    Random random(3);
    std::string spaced;
    while (spaced.size() < 34000)
        spaced += "word\x02word ";
    for (const std::string& line : {std::string(34000, 'a'), spaced}) {
        TextStore store;
        TextStore::Raw text(store);
        EditCursor cursor;
        allocate_text(text, cursor, max_text_lines);
        const std::string bytes = "first\n" + line + "\r\nlast\n";
        std::copy(bytes.begin(), bytes.end(), text.buffer.begin());
        plain_rebuild(text, 0);
        ASSERT_EQ(text.lines[1].length, INT16_MAX);
        for (int round = 0; round < 10; ++round)
            compare_walks(text, random, "long line");
    }
}

// A random key for an editing stream: typing (mostly), Enter, Delete, Backspace, lines, moves.
void random_operation(Random& random, TextStore& store, EditCursor& cursor)
{
    TextStore::Raw text(store);
    const int kind = random.below(20);
    if (kind < 11) {
        const int key = random.one_in(5) ? ' ' : random.one_in(30) ? 9 : 'a' + random.below(26);
        type_key(text, cursor, key);
    } else if (kind == 11) {
        split_line(text, cursor);
    } else if (kind == 12) {
        delete_char(text, cursor);
    } else if (kind == 13) {
        backspace(text, cursor);
    } else if (kind == 14) {
        if (random.one_in(3))
            delete_line(text, cursor);
        else
            open_line(text, cursor);
    } else if (kind == 15) {
        const uint32_t at = static_cast<uint32_t>(random.below(static_cast<int>(text.length)));
        insert_bytes(text, line_of_position(text, at), at, random_piece(random));
    } else if (kind == 16) {
        const uint32_t at = static_cast<uint32_t>(random.below(static_cast<int>(text.length)));
        erase_bytes(text, line_of_position(text, at), at, static_cast<uint32_t>(random.below(100)));
    } else {
        cursor.line = static_cast<int16_t>(random.below(text.line_count));
        cursor.column = static_cast<int16_t>(1 + random.below(visible_length(text, cursor.line) + 1));
    }
    // The splices leave the cursor to their commands: it is brought back into the text.
    cursor.line = static_cast<int16_t>(std::min(cursor.line, static_cast<int16_t>(text.line_count - 1)));
    cursor.column = static_cast<int16_t>(std::min(cursor.column, static_cast<int16_t>(visible_length(text, cursor.line) + 1)));
    cursor.top_line = std::min(cursor.top_line, cursor.line);
    cursor.bottom_line = std::min(cursor.bottom_line, static_cast<int16_t>(text.line_count - 1));
}

TEST(TextSpeed, WalksMatchThePlainFormsOverEditingStreams)
{
    Random random(99);
    for (int stream = 0; stream < 40; ++stream) {
        TextStore text;
        EditCursor cursor;
        allocate_text(text, cursor, 1 + random.below(60));
        for (int step = 0; step < 400; ++step) {
            random_operation(random, text, cursor);
            ASSERT_EQ(check_invariants(text, cursor), "") << "stream " << stream << " step " << step;
            if (step % 4 == 0)
                compare_walks(text, random, "stream " + std::to_string(stream));
            if (testing::Test::HasFatalFailure())
                return;
        }
    }
}

// ---- The screen of an editing session, as the caller's terminal shows it.

struct SessionScreens {
    std::vector<ScreenCells> caller; // after every key
    std::vector<ScreenCells> model;
    size_t bytes_sent = 0;
};

// An editing session of a remote caller whose page length the kit knows (25 rows) or not (0:
// then the kit knows nothing of the caller's screen and sends everything).
SessionScreens run_session(const std::string& text, const std::string& keys, int caller_rows)
{
    ScriptedKitOptions options;
    options.local = false;
    options.screen_rows = caller_rows;
    ScriptedKit scripted(options);
    DoorContext door(scripted.kit());
    door.settings.screen_rows = 25;
    door.settings.max_lines = 60;
    door.settings.load_path = "";
    door.settings.node_dir = "/nonexistent-scrivlet-node/";
    door.settings.external_dir = "/nonexistent-scrivlet-files/";
    allocate_text(door.text, door.cursor, door.settings.max_lines);
    set_text(door.text, door.cursor, text);
    door.cursor.bottom_line = bottom_line_for(door.text, 0, 25);
    scripted.feed(keys);
    SessionScreens screens;
    ScreenCells caller;
    AnsiInterpreter interpreter;
    uint8_t attribute = 7;
    size_t seen = 0;
    run_door_editor(door, [&] {
        InterpretEffects effects;
        interpret_ansi(interpreter, caller, attribute,
                       std::string_view(scripted.sent()).substr(seen), effects);
        seen = scripted.sent().size();
        screens.caller.push_back(caller);
        screens.model.push_back(kit_screen(door.kit));
    });
    screens.bytes_sent = scripted.sent().size();
    return screens;
}

bool same_cells(const ScreenCells& a, const ScreenCells& b, std::string& where)
{
    for (int row = 0; row < a.rows; ++row)
        for (int column = 0; column < ScreenCells::columns; ++column) {
            const Cell& x = a.cells[row][column];
            const Cell& y = b.cells[row][column];
            if (x.character != y.character || x.attribute != y.attribute) {
                where = "row " + std::to_string(row + 1) + " column " + std::to_string(column + 1);
                return false;
            }
        }
    if (a.cursor_row == b.cursor_row && a.cursor_column == b.cursor_column)
        return true;
    where = "the cursor";
    return false;
}

std::string random_keys(Random& random)
{
    static const char* const editing[] = {"\r", "\b", "\x1b[3~", "\x1b[A", "\x1b[B", "\x1b[C",
                                          "\x1b[D", "\x1b[H", "\x1b[F", "\x1b[5~", "\x1b[6~",
                                          "\x19", "\n", "\t", "\x12", "\x03", "\x14", "\x01R"};
    std::string keys;
    for (int key = 0; key < 300; ++key) {
        const int kind = random.below(10);
        if (kind < 6)
            keys += static_cast<char>('a' + random.below(26));
        else if (kind < 8)
            keys += ' ';
        else
            keys += editing[random.below(18)];
    }
    return keys;
}

TEST(TextSpeed, EditingSessionsShowTheCallerWhatAKitSendingEverythingShows)
{
    std::string text;
    for (int line = 0; line < 40; ++line)
        text += "paragraph " + std::to_string(line) + " holds some words" +
                (line % 3 == 2 ? "\r\n" : " ");
    text += "\n";
    Random random(5);
    size_t lean_bytes = 0;
    size_t plain_bytes = 0;
    for (int session = 0; session < 8; ++session) {
        const std::string keys = random_keys(random);
        const SessionScreens lean = run_session(text, keys, 25);
        const SessionScreens plain = run_session(text, keys, 0);
        ASSERT_EQ(lean.caller.size(), plain.caller.size());
        for (size_t key = 0; key < lean.caller.size(); ++key) {
            std::string where;
            ASSERT_TRUE(same_cells(lean.model[key], plain.model[key], where))
                << "models, session " << session << " key " << key << ": " << where;
            ASSERT_TRUE(same_cells(lean.caller[key], plain.caller[key], where))
                << "callers, session " << session << " key " << key << ": " << where;
        }
        lean_bytes += lean.bytes_sent;
        plain_bytes += plain.bytes_sent;
    }
    EXPECT_LT(lean_bytes, plain_bytes);
}

} // namespace
