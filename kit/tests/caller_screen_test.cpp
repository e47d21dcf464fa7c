// The kit leaves out text and clearing that the caller's screen shows already and picks the
// shortest cursor moves. Whatever it leaves out, the caller must end up with the same picture: the
// bytes sent are played on a terminal of their own (the ANSI interpreter on a second screen).
#include "kit/ansi_interpreter.h"
#include "kit/testing/line_operations.h"
#include "kit/testing/scripted_kit.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

ScriptedKitOptions remote_caller()
{
    ScriptedKitOptions options;
    options.local = false;
    return options;
}

// A terminal fed with everything the kit sent since the last look.
struct CallerTerminal {
    ScreenCells screen;
    AnsiInterpreter interpreter;
    uint8_t attribute = 7;
    size_t seen = 0;

    void catch_up(const std::string& sent)
    {
        InterpretEffects effects;
        interpret_ansi(interpreter, screen, attribute, std::string_view(sent).substr(seen),
                       effects);
        seen = sent.size();
    }
};

void expect_same_picture(const ScreenCells& shown, const ScreenCells& model, const std::string& what)
{
    for (int row = 0; row < model.rows; ++row)
        for (int column = 0; column < ScreenCells::columns; ++column) {
            const Cell& seen = shown.cells[row][column];
            const Cell& held = model.cells[row][column];
            if (seen.character != held.character || seen.attribute != held.attribute)
                FAIL() << what << ": row " << row + 1 << " column " << column + 1 << " shows "
                       << int(seen.character) << " in " << int(seen.attribute) << ", not "
                       << int(held.character) << " in " << int(held.attribute);
        }
}

struct Random {
    std::mt19937 engine;
    explicit Random(unsigned seed) : engine(seed) {}
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(engine); }
};

// Text like the door's: words and blanks, often the same again, now and then a control
// character or a line end.
std::string random_text(Random& random)
{
    static const char* const pieces[] = {"word", " ", "  ", "line of text", "\r\n", "x",
                                         "\x01", "\x0c", "\x1b", "\xfa", "\b"};
    std::string text;
    const int count = random.below(6);
    for (int i = 0; i < count; ++i)
        text += pieces[random.below(9) == 0 ? 6 + random.below(5) : random.below(6)];
    return text;
}

// Rows first..last drawn again, held, as they stand moved by count (down when above 0): columns 1
// to 79 of each, the rows left behind blank; what is no plain character becomes a dot.
void redraw_moved(Kit& kit, int first, int last, int count)
{
    const ScreenCells before = kit_screen(kit);
    const int row_now = before.cursor_row;
    const int column_now = before.cursor_column;
    const int attribute_now = kit.door_control.current_attribute;
    kit_hold_output(kit);
    for (int row = first; row <= last; ++row) {
        const int from = row - count;
        kit_set_cursor(kit, row, 1);
        if (from < first || from > last) {
            kit_set_attribute(kit, 7);
            kit_clear_to_eol(kit);
            continue;
        }
        for (int column = 1; column < ScreenCells::columns; ++column) {
            const Cell& cell = before.at(from, column);
            kit_set_attribute(kit, cell.attribute);
            kit_put_char(kit, cell.character >= 32 && cell.character != 127 ? cell.character : '.');
        }
    }
    kit_set_cursor(kit, row_now, column_now);
    kit_set_attribute(kit, attribute_now);
    kit_release_output(kit);
}

// One output operation of every kind the door uses, with the arguments drawn at random; with
// moves, rows drawn again moved too.
std::string random_operation(Random& random, Kit& kit, bool line_moves = false)
{
    static const int attributes[] = {0x07, 0x07, 0x17, 0x1e, 0x0f, 0x0e, 0x0b};
    switch (random.below(line_moves ? 13 : 12)) {
    case 12: {
        const int first = 1 + random.below(24);
        const int last = first + 1 + random.below(25 - first);
        const int span = last - first + 1;
        int count = 1 + random.below(span - 1);
        if (random.below(2) == 0)
            count = -count;
        redraw_moved(kit, first, last, count);
        return "rows " + std::to_string(first) + ".." + std::to_string(last) + " by " +
               std::to_string(count);
    }
    case 0:
        kit_set_attribute(kit, attributes[random.below(7)]);
        return "attribute";
    case 1:
    case 2:
        kit_set_cursor(kit, 1 + random.below(25), 1 + random.below(80));
        return "cursor";
    case 3:
        kit_clear_to_eol(kit);
        return "clear to end of line";
    case 4:
        if (random.below(8) == 0)
            kit_clear_screen(kit);
        return "clear screen";
    case 5: {
        static const char* const moves[] = {"\x1b[3A", "\x1b[B", "\x1b[12C", "\x1b[80D",
                                            "\x1b[0;1m", "\x1b[5;9H", "\x1b[K", "ab\x1b[2D"};
        kit_put_emulated(kit, moves[random.below(8)], true);
        return "emulated";
    }
    case 6:
        kit_put_char(kit, static_cast<uint8_t>(random.below(3) == 0 ? ' ' : 'a' + random.below(3)));
        return "char";
    default: {
        std::string text = random_text(random);
        // A scroll blanks the new row in the caller's colour, which the model does not follow
        // (the editor never scrolls): the line feeds stop above the last row.
        if (kit_screen(kit).cursor_row >= 20)
            std::erase(text, '\n');
        kit_put_string(kit, text);
        return "string";
    }
    }
}

// A kit that knows the caller's page length against one that does not: the second knows nothing
// of the caller's screen, so it sends everything and places the cursor absolutely. Both get the
// same operations; their models and what their callers see must stay alike.
TEST(CallerScreen, TheCallerSeesWhatAKitThatLeavesNothingOutShows)
{
    Random random(11);
    for (int run = 0; run < 25; ++run) {
        ScriptedKit lean(remote_caller());
        ScriptedKitOptions unknown_page = remote_caller();
        unknown_page.screen_rows = 0;
        ScriptedKit plain(unknown_page);
        CallerTerminal lean_caller;
        CallerTerminal plain_caller;
        kit_clear_screen(lean.kit());
        kit_clear_screen(plain.kit());
        for (int step = 0; step < 300; ++step) {
            const unsigned seed = static_cast<unsigned>(random.below(1 << 30));
            Random lean_random(seed);
            Random plain_random(seed);
            const std::string what = random_operation(lean_random, lean.kit()) + " in run " +
                                     std::to_string(run) + " step " + std::to_string(step);
            random_operation(plain_random, plain.kit());
            lean_caller.catch_up(lean.sent());
            plain_caller.catch_up(plain.sent());
            expect_same_picture(lean_caller.screen, plain_caller.screen, what + ", callers");
            expect_same_picture(kit_screen(lean.kit()), kit_screen(plain.kit()), what + ", models");
            expect_same_picture(lean_caller.screen, kit_screen(lean.kit()), what + ", caller");
            if (testing::Test::HasFatalFailure())
                return;
            ASSERT_EQ(lean_caller.screen.cursor_row, plain_caller.screen.cursor_row) << what;
            ASSERT_EQ(lean_caller.screen.cursor_column, plain_caller.screen.cursor_column) << what;
            ASSERT_EQ(lean.kit().door_control.current_attribute,
                      plain.kit().door_control.current_attribute);
        }
        EXPECT_LT(lean.sent().size(), plain.sent().size());
    }
}

TEST(CallerScreen, NothingIsLeftOutBeforeTheFirstClearScreen)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit_set_cursor(kit, 3, 1);
    kit_put_string(kit, "   "); // the model holds blanks there, the caller's screen is not known
    kit_clear_to_eol(kit);
    EXPECT_EQ(caller.sent(), "\x1b[0;37;40m\x1b[3H   \x1b[K");
}

TEST(CallerScreen, TextAndBlanksShownAlreadyAreNotSentAgain)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit_clear_screen(kit);
    kit_set_cursor(kit, 5, 1);
    kit_put_string(kit, "a line drawn twice");
    kit_clear_to_eol(kit);
    caller.clear_sent();
    kit_set_cursor(kit, 5, 1);
    kit_put_string(kit, "a line drawn twice");
    kit_clear_to_eol(kit);
    kit_put_string(kit, "\r\n");
    EXPECT_EQ(caller.sent(), "\r\n"); // the cursor goes on over the line as the CR LF takes it
    // Of text that differs only the part from its first to its last difference goes out; blanks
    // in another colour go out whole.
    caller.clear_sent();
    kit_set_cursor(kit, 5, 1);
    kit_put_string(kit, "a line drawn thrice");
    kit_set_attribute(kit, 0x17);
    kit_clear_to_eol(kit);
    EXPECT_EQ(caller.sent(), "\x1b[5;15Hhrice\x1b[44m\x1b[K");
    caller.clear_sent();
    kit_set_attribute(kit, 0x07);
    kit_set_cursor(kit, 5, 1);
    kit_put_string(kit, "A line drawn thrice!");
    EXPECT_EQ(caller.sent(), "\x1b[40m\rA\x1b[18C!");
}

// Output whose effect on a real terminal the model cannot be sure of leaves a text in the
// model's row 3: drawn there again, it goes out again.
TEST(CallerScreen, WhatTheModelCannotFollowIsSentAgain)
{
    const struct {
        const char* name;
        int caller_rows;
        const char* text;
        void (*disturb)(Kit&);
    } cases[] = {
        {"a form feed shown as a glyph", 25, "same text",
         [](Kit& kit) {
             kit_put_string(kit, "same text");
             kit_put_char(kit, 12);
         }},
        {"ansi text not sent", 25, "same text",
         [](Kit& kit) { kit_put_emulated(kit, "\x1b[3;1Hsame text", false); }},
        {"ansi after a sequence left open", 25, "[0;1;5;30;40m", // the ESC ends it
         [](Kit& kit) {
             kit_put_emulated(kit, "\x1b[1;", true);
             kit_clear_screen(kit);
             kit_set_cursor(kit, 3, 1);
             kit_put_emulated(kit, "\x1b[0;1;5;30;40m", true);
         }},
        {"a line feed on the last row of a 30-row screen", 30, "same text",
         [](Kit& kit) { // both screens scroll the text up to row 3
             kit_set_cursor(kit, 4, 1);
             kit_put_string(kit, "same text");
             kit_set_cursor(kit, 30, 1);
             kit_put_string(kit, "\n");
         }},
    };
    for (const auto& c : cases) {
        ScriptedKitOptions options = remote_caller();
        options.screen_rows = c.caller_rows;
        ScriptedKit caller(options);
        Kit& kit = caller.kit();
        kit_clear_screen(kit);
        kit_set_cursor(kit, 3, 1);
        c.disturb(kit);
        const std::string text = c.text;
        ASSERT_EQ(caller.row(3).substr(0, text.size()), text) << c.name;
        kit_set_cursor(kit, 3, 1);
        caller.clear_sent();
        kit_put_string(kit, text);
        EXPECT_NE(caller.sent().find(text), std::string::npos) << c.name;
    }
}

TEST(CallerScreen, CursorMovesAreTheShortestThatGetThere)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit_clear_screen(kit);
    kit_put_string(kit, "0123456789");
    const struct {
        int row;
        int column;
        const char* sent;
    } moves[] = {
        {1, 1, "\r"},        {1, 4, "012"},      {1, 11, "\x1b[7C"},   {1, 9, "\b\b"},
        {2, 1, "\r\n"},      {2, 6, "\x1b[5C"},  {20, 6, "\x1b[18B"},  {20, 70, "\x1b[64C"},
        {3, 70, "\x1b[17A"}, {3, 2, "\r "},      {20, 70, "\x1b[20;70H"},
    };
    for (const auto& move : moves) {
        caller.clear_sent();
        kit_set_cursor(kit, move.row, move.column);
        EXPECT_EQ(caller.sent(), move.sent) << move.row << "," << move.column;
    }
}

TEST(CallerScreen, AMoveNeverSendsWhatOnlyTheModelHolds)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit_clear_screen(kit);
    kit_put_emulated(kit, "\x1b[5;1Hab", false); // the local screen only
    kit_set_cursor(kit, 5, 1);
    caller.clear_sent();
    kit_set_cursor(kit, 5, 3); // "ab" would be shorter than CUF
    EXPECT_EQ(caller.sent(), "\x1b[2C");
}

// The model has the caller's rows, a page longer than 25 included; when they change, what the
// caller's screen was known to show is forgotten.
TEST(CallerScreen, TheModelHasTheCallersRows)
{
    ScriptedKitOptions options = remote_caller();
    options.screen_rows = 50;
    ScriptedKit caller(options);
    Kit& kit = caller.kit();
    EXPECT_EQ(kit_screen(kit).rows, 50);
    kit_clear_screen(kit);
    kit_set_cursor(kit, 50, 1);
    kit_put_string(kit, "bottom");
    EXPECT_EQ(caller.row(50).substr(0, 6), "bottom");
    kit_set_cursor(kit, 10, 1);
    caller.clear_sent();
    kit_clear_to_eol(kit); // blank since the clear: nothing to send
    EXPECT_EQ(caller.sent(), "");

    kit_set_screen_rows(kit, 40);
    EXPECT_EQ(kit_screen(kit).rows, 40);
    EXPECT_EQ(caller.row(50), "") << "no longer on the screen";
    kit_set_cursor(kit, 45, 1);
    EXPECT_EQ(kit_screen(kit).cursor_row, 40);
    kit_set_cursor(kit, 10, 1);
    caller.clear_sent();
    kit_clear_to_eol(kit);
    EXPECT_EQ(caller.sent(), "\x1b[K") << "sent again";
}

// Rows moved by the terminal's line operations among everything else: the caller's screen is the
// model's after every operation.
TEST(CallerScreen, RowsMovedByLineOperationsShowWhatTheModelShows)
{
    Random random(23);
    for (int run = 0; run < 20; ++run) {
        ScriptedKit caller(remote_caller());
        CallerTerminal terminal;
        kit_clear_screen(caller.kit());
        for (int step = 0; step < 300; ++step) {
            const std::string what = random_operation(random, caller.kit(), true) + " in run " +
                                     std::to_string(run) + " step " + std::to_string(step);
            terminal.catch_up(caller.sent());
            expect_same_picture(terminal.screen, kit_screen(caller.kit()), what);
            if (testing::Test::HasFatalFailure())
                return;
            ASSERT_EQ(terminal.screen.cursor_row, kit_screen(caller.kit()).cursor_row) << what;
            ASSERT_EQ(terminal.screen.cursor_column, kit_screen(caller.kit()).cursor_column) << what;
        }
    }
}

// A screen of 25 numbered rows, then rows drawn again as they stand moved: the rows are moved by
// the shorter way, and the caller's picture is the model's. Without line operations they are
// sent again.
TEST(CallerScreen, RowsDrawnAgainMovedAreMovedTheShorterWay)
{
    const struct {
        int first, last, count;
        const char* way; // a byte of the sequence that shows which way went
    } cases[] = {
        // The steps end on the row left blank, at column 1, where what comes into view is
        // sent; a region leaves the cursor to be placed there.
        {4, 23, 1, "L"},
        {10, 25, 1, "L"}, // down to the last row: one insert line
        {10, 25, -2, "M"},
        {3, 23, -11, "M"},
        {20, 23, 1, "L"},
    };
    for (bool line_operations : {true, false}) {
        for (const auto& c : cases) {
            ScriptedKit caller(remote_caller());
            Kit& kit = caller.kit();
            kit.door_control.line_operations = line_operations;
            kit_clear_screen(kit);
            for (int row = 1; row <= 25; ++row) {
                kit_set_cursor(kit, row, 1);
                kit_put_string(kit, "row " + std::to_string(row) + " of a screen of rows");
            }
            kit_set_cursor(kit, 4, 7);
            CallerTerminal terminal;
            terminal.catch_up(caller.sent());
            caller.clear_sent();
            terminal.seen = 0;
            redraw_moved(kit, c.first, c.last, c.count);
            const std::string sent = caller.sent();
            terminal.catch_up(sent);
            const std::string trace = std::to_string(c.first) + ".." + std::to_string(c.last) +
                                      " by " + std::to_string(c.count) + ": " + sent.substr(1);
            expect_same_picture(terminal.screen, kit_screen(kit), trace);
            EXPECT_EQ(terminal.screen.cursor_row, 4) << trace;
            EXPECT_EQ(terminal.screen.cursor_column, 7) << trace;
            EXPECT_EQ(sends_line_operations(sent), line_operations) << trace;
            if (line_operations) {
                EXPECT_NE(sent.find(c.way), std::string::npos) << trace;
                EXPECT_LT(sent.size(), 30u) << trace;
            }
        }
    }
}

// A prompt row drawn again over what the caller shows (cleared, then its words in their colours):
// held, only what differs goes out, never more than drawing it straight, and the caller's
// picture is the model's.
TEST(CallerScreen, ARowDrawnAgainHeldSendsOnlyWhatDiffers)
{
    struct Piece {
        int attribute;
        const char* text;
    };
    using Pieces = std::vector<Piece>;
    const Pieces title = {{0x1e, " Title : "}, {0x1f, "N/A   "}, {0x1e, "To : "}, {0x1f, "All"}};
    const struct {
        Pieces before, after;
        const char* unsent; // what the caller shows already
    } cases[] = {
        {title, title, " "},
        {title, {{0x1e, " Title : "}, {0x1f, "Hi!   "}, {0x1e, "To : "}, {0x1f, "All"}}, "Title"},
        {title, {{0x1e, " Title : "}, {0x1f, "N/A"}}, "Title"}, // shorter: its rest cleared
        // Words apart, the blanks between them in another colour than the words around them.
        {{{0x1f, " Place cursor at insert location and press <"}, {0x1e, "ENTER"}, {0x1f, ">."}},
         {{0x1e, " Block Command : C"}, {0x1f, "opy  Cu"}, {0x1e, "t"}, {0x1f, "  "},
          {0x1e, "E"}, {0x1f, "rase  "}, {0x1e, "P"}, {0x1f, "aste"}},
         nullptr},
    };
    const auto draw = [](Kit& kit, const Pieces& pieces) {
        kit_set_cursor(kit, 2, 1);
        kit_set_attribute(kit, 0x1f);
        kit_clear_to_eol(kit);
        for (const Piece& piece : pieces) {
            kit_set_attribute(kit, piece.attribute);
            kit_put_string(kit, piece.text);
        }
        kit_set_cursor(kit, 12, 1);
        kit_set_attribute(kit, 0x07);
    };
    for (const auto& c : cases) {
        std::string sent[2];
        for (const bool held : {false, true}) {
            ScriptedKit caller(remote_caller());
            Kit& kit = caller.kit();
            kit_clear_screen(kit);
            draw(kit, c.before);
            CallerTerminal terminal;
            terminal.catch_up(caller.sent());
            caller.clear_sent();
            terminal.seen = 0;
            if (held)
                kit_hold_output(kit);
            draw(kit, c.after);
            if (held)
                kit_release_output(kit);
            sent[held] = caller.sent();
            terminal.catch_up(sent[held]);
            const std::string trace = std::string(c.after[0].text) + ": " + sent[held];
            expect_same_picture(terminal.screen, kit_screen(kit), trace);
            EXPECT_EQ(terminal.screen.cursor_row, 12) << trace;
        }
        EXPECT_LE(sent[1].size(), sent[0].size()) << sent[1] << " against " << sent[0];
        if (c.unsent != nullptr) {
            EXPECT_EQ(sent[1].find(c.unsent), std::string::npos) << sent[1];
        }
    }
}

// Keys that come together: each draws a whole row, and only the picture after the last of them
// reaches the caller, in one write, with every bell rung meanwhile.
TEST(CallerScreen, WhileKeysWaitOnlyTheLastPictureGoesOut)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit_clear_screen(kit);
    kit_set_cursor(kit, 10, 1);
    kit_put_string(kit, std::string(50, '-'));
    CallerTerminal terminal;
    terminal.catch_up(caller.sent());
    caller.clear_sent();
    terminal.seen = 0;
    caller.feed("abcdefgh");
    const int writes = caller.writes();
    for (Key key = kit_get_key(kit, true); !key.is_none(); key = kit_get_key(kit, true)) {
        kit_set_cursor(kit, 10, 1);
        kit_put_string(kit, std::string(40, static_cast<char>(key.character)));
        kit_put_char(kit, 7);
        kit_set_cursor(kit, 3, 3);
        if (key.character == 'h')
            break;
    }
    kit_sleep(kit, 0); // the kit writes when it waits
    EXPECT_EQ(caller.writes() - writes, 1);
    const std::string sent = caller.sent();
    terminal.catch_up(sent);
    expect_same_picture(terminal.screen, kit_screen(kit), "after the keys");
    EXPECT_EQ(terminal.screen.cursor_row, 3);
    EXPECT_EQ(terminal.screen.cursor_column, 3);
    for (char drawn = 'a'; drawn < 'h'; ++drawn)
        EXPECT_EQ(sent.find(drawn), std::string::npos) << drawn;
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 'h'), 40);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), '\a'), 8);
}

TEST(CallerScreen, OutputIsWrittenOnceWhenTheKitWaits)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit_clear_screen(kit);
    kit_set_attribute(kit, 0x1F);
    kit_set_cursor(kit, 25, 35);
    kit_put_string(kit, "ML : ");
    kit_set_attribute(kit, 0x1E);
    kit_put_string(kit, "500");
    kit_set_cursor(kit, 25, 52);
    kit_put_string(kit, "12  ");
    kit_set_cursor(kit, 5, 9);
    EXPECT_EQ(caller.writes(), 0);
    caller.feed("x");
    EXPECT_EQ(kit_get_key(kit, true), character_key('x'));
    EXPECT_EQ(caller.writes(), 1);
    EXPECT_EQ(caller.cursor_row(), 5);
}

} // namespace
