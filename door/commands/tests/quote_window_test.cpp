/*
 * Runs quote_window for a scripted caller and checks what it draws, the text it edits and the
 * cursor it leaves. A test writes a source file into the fixture's node directory, sets the text
 * with | at the cursor, queues keys and calls open, which runs the window until Q or until the
 * input ends. Files and settings must be in place by then, as the source is loaded during that
 * call. Screen rows and columns count from 1, source lines from 0. Later tests reach the window
 * through the editor's Ctrl-U, and a last table calls insert_quoted_line directly.
 */
#include "door/commands/quote_window.h"
#include "door/testing/screen_check.h"
#include "door/testing/text_invariants.h"

#include "door/commands/quote_insert.h"
#include "door/testing/door_fixture.h"
#include "door/testing/lifecycle_temp_dir.h"
#include "door/testing/undo_round_trip.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// A door in the middle of a run with a node directory holding the quote source.
struct QuoteFixture {
    explicit QuoteFixture(DoorFixtureOptions options = {}) : editor(options)
    {
        editor.door.settings.node_dir = node.path();
        // Slot 10 is the help file shown on H. The name must match the one
        // HelpAndRedrawShowTheWindowAgain writes.
        editor.door.settings.help_files[10] = node.file("SVHELP11.HLP");
    }

    // Opens the window with these chunks of keys queued; when they run out without Q the caller
    // hangs up, which leaves the screen as the window last drew it.
    int open(std::initializer_list<std::string_view> chunks)
    {
        for (std::string_view chunk : chunks)
            editor.scripted.feed(chunk);
        const int result = quote_window(editor.door);
        // Checked on each call, so a test that looks at the screen alone still fails when the text
        // or cursor is left inconsistent. EXPECT is used because ASSERT needs a function that
        // returns void.
        EXPECT_EQ(check_invariants(editor.door.text, editor.door.cursor), "");
        return result;
    }

    std::string row(int row) const { return editor.row_text(row); }
    uint8_t attribute(int row, int column) const { return editor.scripted.attribute_at(row, column); }
    std::string text() const { return editor.marked_text(); }

    // The source line shown at a quote pane row, from its text ("   line N").
    int shown_line(int row) const
    {
        const std::string text = editor.scripted.row(row);
        return text.compare(3, 5, "line ") == 0 ? std::stoi(text.substr(8)) : -1;
    }
    // The quote pane row holding "->", or 0.
    int marker_row() const
    {
        // Covers the quote pane of a 25-row screen. On a taller one a marker below row 24 is not
        // found, so a test must name the row itself. Rows start at 1, so 0 cannot be taken for a
        // real one.
        for (int row = 9; row < 25; ++row)
            if (editor.scripted.row(row).compare(0, 2, "->") == 0)
                return row;
        return 0;
    }

    // Declared before editor, so it is built first and destroyed last: the directory outlives the
    // door that was given its path.
    LifecycleTempDir node;
    DoorFixture editor;
};

TEST(QuoteWindow, DrawsTheWholeWindow)
{
    QuoteFixture fixture;
    fixture.node.write("MSGTMP", numbered_lines(20));
    fixture.editor.set_text("alpha\r\nbe|ta\r\n");
    EXPECT_EQ(fixture.open({}), quote_done);

    EXPECT_NE(fixture.editor.scripted.sent().find(" Loading quote file..."), std::string::npos);
    EXPECT_EQ(fixture.row(1), " Scrivlet v3.05 * Message Quoting system");
    EXPECT_EQ(fixture.row(2), std::string(33, ' ') + "Message Text");
    EXPECT_EQ(fixture.attribute(2, 1), 0x11) << "a blue bar";
    // The current line is beta; alpha above it is not shown. The > takes the column in front of
    // the text, so the row reads >beta although the cursor is inside the word.
    EXPECT_EQ(fixture.row(3), ">beta") << "the pane starts at the current line";
    // 0x8F is the blink bit 0x80 with 0x0F, bright white on black.
    EXPECT_EQ(fixture.attribute(3, 1), 0x8F) << "the insertion marker blinks";
    for (int row = 4; row <= 7; ++row)
        EXPECT_EQ(fixture.row(row), "");
    EXPECT_EQ(fixture.row(8), std::string(34, ' ') + "Quote Text");
    EXPECT_EQ(fixture.attribute(8, 1), fixture.editor.door.settings.bold_menu_colour);
    EXPECT_EQ(fixture.row(9), "-> line 0");
    // Marker and text have attributes of their own: yellow in column 1, light cyan from column 4,
    // where the line begins after "-> ".
    EXPECT_EQ(fixture.attribute(9, 1), 0x0E);
    EXPECT_EQ(fixture.attribute(9, 4), 0x0B);
    EXPECT_EQ(fixture.row(24), "   line 15") << "16 lines on a 25-row screen";
    EXPECT_EQ(fixture.row(25), " Message Quoting Keys : [ENTER]=Quote line  [Q]uit  [H]elp");
    // Column 46 is the Q of [Q]uit and 47 its closing bracket, so the pair fixes where the bold
    // key letter ends.
    EXPECT_EQ(fixture.attribute(25, 46), fixture.editor.door.settings.bold_menu_colour) << "Q";
    EXPECT_EQ(fixture.attribute(25, 47), fixture.editor.door.settings.normal_menu_colour);
    // The cursor rests here while the window waits for a key; the paging and resize tests expect
    // the same place after a redraw.
    EXPECT_EQ(fixture.editor.scripted.cursor_row(), 2);
    EXPECT_EQ(fixture.editor.scripted.cursor_column(), 80);
}

TEST(QuoteWindow, FitsARemoteCallersShorterScreen)
{
    QuoteFixture fixture({.local = false});
    fixture.editor.door.settings.screen_rows = 24;
    fixture.node.write("MSGTMP", numbered_lines(40));
    fixture.editor.set_text("text\r\n");
    fixture.open({"\x1b[6~"});
    EXPECT_EQ(fixture.shown_line(9), 15) << "15 lines to a page on rows 9 to 23";
    EXPECT_EQ(fixture.shown_line(23), 29);
    EXPECT_EQ(fixture.row(24).substr(0, 21), " Message Quoting Keys");
}

TEST(QuoteWindow, SelectionAndPaging)
{
    const std::string down = "\x1b[B";
    const std::string up = "\x1b[A";
    const std::string page_down = "\x1b[6~";
    const std::string page_up = "\x1b[5~";
    struct Case {
        std::string keys;
        int first_shown;
        int selected;
    };
    auto repeat = [](const std::string& key, int count) {
        std::string keys;
        for (int i = 0; i < count; ++i)
            keys += key;
        return keys;
    };
    // 40 source lines, 16 to a page.
    const std::vector<Case> cases = {
        {"", 0, 0},
        {up, 0, 0},
        {repeat(down, 3), 0, 3},
        {repeat(down, 3) + up, 0, 2},
        {repeat(down, 16), 16, 16},
        {repeat(down, 16) + up, 0, 15},
        {page_down, 16, 16},
        {repeat(down, 5) + page_down, 16, 21},
        {repeat(page_down, 2), 32, 32},
        {repeat(page_down, 3), 32, 39},               // the last page: the marker to its last line
        {repeat(page_down, 3) + down, 32, 39},        // nothing below the last line
        {repeat(page_down, 3) + page_up, 16, 23},
        {repeat(page_down, 2) + page_up + page_up, 0, 0},
        {repeat(down, 5) + page_up, 0, 0},            // the first page: the marker to line 0
        {"\x18\x18", 32, 32},                         // Ctrl-X and Ctrl-Z page too
        {"\x18\x18\x1a", 16, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        QuoteFixture fixture;
        fixture.node.write("MSGTMP", numbered_lines(40));
        fixture.editor.set_text("text\r\n");
        fixture.open({c.keys});
        EXPECT_EQ(fixture.shown_line(9), c.first_shown);
        // The row is found through its marker and not worked out from first_shown, so a marker
        // drawn beside the wrong line fails.
        EXPECT_EQ(fixture.row(fixture.marker_row()), "-> line " + std::to_string(c.selected));
        EXPECT_EQ(fixture.editor.scripted.cursor_row(), 2);
        EXPECT_EQ(fixture.editor.scripted.cursor_column(), 80);
    }
}

TEST(QuoteWindow, PageUpOnTheFirstPageOnlyMovesTheMarker)
{
    QuoteFixture fixture;
    fixture.node.write("MSGTMP", numbered_lines(40));
    fixture.editor.set_text("text\r\n");
    fixture.editor.scripted.feed("\x1b[B\x1b[B");
    fixture.editor.scripted.feed("\x1b[5~");
    fixture.open({});
    EXPECT_EQ(fixture.marker_row(), 9);
    // Two downs had put the marker on row 11; the page up took it back to row 9 and left a blank
    // in this colour.
    EXPECT_EQ(fixture.attribute(11, 1), 0x0F) << "the old marker erased in bright white";
    const std::string& sent = fixture.editor.scripted.sent();
    EXPECT_EQ(sent.find("line 15"), sent.rfind("line 15")) << "the pane was drawn once";
}

TEST(QuoteWindow, RepeatedEnterQuotesConsecutiveLinesBeforeTheCurrentLine)
{
    struct Case {
        int enters;
        std::vector<std::string> pane; // rows 3 to 7
        int marker_row;
    };
    // The pane keeps its top while beta fits in its five rows. Four quoted lines push beta to row
    // 7, the last one; a fifth would put it on row 8, so the pane starts again at beta. Quoted
    // lines show two leading blanks, one from the pane's marker column and one from " > ". The
    // quote marker ends on row 9 plus the number of Enters.
    const std::vector<Case> cases = {
        {1, {"  > line 0", ">beta", " gamma", "", ""}, 10},
        {3, {"  > line 0", "  > line 1", "  > line 2", ">beta", " gamma"}, 12},
        {4, {"  > line 0", "  > line 1", "  > line 2", "  > line 3", ">beta"}, 13},
        {5, {">beta", " gamma", "", "", ""}, 14}, // the marker left the pane: the next lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enters);
        QuoteFixture fixture;
        fixture.node.write("MSGTMP", numbered_lines(10));
        fixture.editor.set_text("alpha\r\nbe|ta\r\ngamma\r\n");
        fixture.open({std::string(static_cast<size_t>(c.enters), '\r')});
        // The insertion point moves down with the current line, so the quoted lines stand between
        // alpha and beta in source order.
        std::string expected = "alpha\r\n";
        for (int i = 0; i < c.enters; ++i)
            expected += " > line " + std::to_string(i) + "\r\n";
        EXPECT_EQ(fixture.text(), expected + "be|ta\r\ngamma\r\n") << "the cursor stays on its text";
        std::vector<std::string> pane;
        for (int row = 3; row <= 7; ++row)
            pane.push_back(fixture.row(row));
        EXPECT_EQ(pane, c.pane);
        EXPECT_EQ(fixture.marker_row(), c.marker_row) << "the selection moved on";
    }
}

TEST(QuoteWindow, QuotesFromQuotesTxtWhenSbbsnodeIsSet)
{
    // Both files exist in both runs, so the setting alone decides which one is read.
    for (const bool sbbsnode : {false, true}) {
        SCOPED_TRACE(sbbsnode);
        QuoteFixture fixture;
        fixture.editor.door.settings.sbbsnode_set = sbbsnode;
        fixture.node.write("MSGTMP", "from msgtmp\r\nnext\r\n");
        fixture.node.write("quotes.txt", std::string(100, 'q') + "\r\nsecond\r\n");
        fixture.editor.set_text("|\n");
        fixture.open({"\r\r", "q"});
        // The line of 100 is cut to 75 characters, 78 with its marker, and the rest is dropped,
        // whereas a long MSGTMP line is wrapped.
        EXPECT_EQ(fixture.text(), sbbsnode ? " > " + std::string(75, 'q') + "\r\n > second\r\n|\n"
                                           : " > from msgtmp\r\n > next\r\n|\n");
    }
}

// The marker of MSGTMP lines follows the settings and the addressee of MSGINF (the author of the
// message being answered); a line too long for the marker comes in as two.
TEST(QuoteWindow, MsgtmpLinesAreMarkedAsTheSettingsSay)
{
    // With header_present false the name in header.to is still set but not used, so initials fall
    // back to the plain marker.
    struct Case {
        QuoteMarking marking;
        bool header_present;
        std::string quoted;
    };
    const std::string long_line = "A line of eighty characters, as Magicka writes them, is wrapped "
                                  "and never cut...";
    // Four source lines give five: the one of 80 characters breaks at its last space, before
    // "cut...", and both parts get the marker. The empty line and the line already starting with >
    // get none under any setting.
    const std::vector<Case> cases = {
        {QuoteMarking::plain, true,
         " > Hi\r\n> old\r\n\r\n > A line of eighty characters, as Magicka writes them, is "
         "wrapped and never\r\n > cut...\r\n"},
        {QuoteMarking::initials, true,
         " JC> Hi\r\n> old\r\n\r\n JC> A line of eighty characters, as Magicka writes them, is "
         "wrapped and never\r\n JC> cut...\r\n"},
        {QuoteMarking::initials, false,
         " > Hi\r\n> old\r\n\r\n > A line of eighty characters, as Magicka writes them, is "
         "wrapped and never\r\n > cut...\r\n"},
        {QuoteMarking::none, true,
         "Hi\r\n> old\r\n\r\nA line of eighty characters, as Magicka writes them, is wrapped "
         "and never\r\ncut...\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.marking));
        QuoteFixture fixture;
        fixture.editor.door.settings.quote_marking = c.marking;
        fixture.editor.door.header.to = "James Coyle";
        fixture.editor.door.header.header_present = c.header_present;
        fixture.node.write("MSGTMP", "Hi\r\n> old\r\n\r\n" + long_line + "\r\n");
        fixture.editor.set_text("|\n");
        // One Enter takes a whole source line, both parts of the wrapped one included, so four are
        // enough.
        fixture.open({"\r\r\r\r", "q"});
        EXPECT_EQ(fixture.text(), c.quoted + "|\n");
    }
}

TEST(QuoteWindow, FullTextOnlyBeeps)
{
    struct Case {
        std::string source;
        bool sbbsnode;
        std::string text;
    };
    // The first text already has the three lines allowed. The second has two, and the LF inside
    // its source line makes two more, 2 + 2 = 4, so nothing is inserted, not even the first part.
    const std::vector<Case> cases = {
        {"new\r\n", false, "one\r\ntwo\r\nth|ree\n"},          // at max_lines
        {"new\nline\r\n", true, "one\r\ntwo|\n"},               // two lines, room for one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        QuoteFixture fixture({.max_lines = 3});
        fixture.editor.door.settings.sbbsnode_set = c.sbbsnode;
        fixture.node.write(c.sbbsnode ? "QUOTES.TXT" : "MSGTMP", c.source);
        fixture.editor.set_text(c.text);
        fixture.editor.scripted.feed("\r");
        // Drops what was sent during the setup, so a bell found below comes from the window. The
        // Enter fed above is input and stays queued.
        fixture.editor.scripted.clear_sent();
        fixture.open({});
        EXPECT_EQ(fixture.text(), c.text);
        EXPECT_NE(fixture.editor.scripted.sent().find('\x07'), std::string::npos);
        EXPECT_EQ(fixture.marker_row(), 9) << "the selection stays";
    }
}

// The result is quote_done both for Q and for a hang-up, so it cannot tell them apart; ended does,
// as it turns true when the script runs out.
TEST(QuoteWindow, OnlyQLeaves)
{
    struct Case {
        std::vector<std::string> chunks;
        bool left_by_key;
    };
    // ESC is a chunk of its own here, while the arrow tests send ESC [ B as one. The literal
    // "x\x01" "5" is split because \x015 would be read as a single byte 0x15 and not as 0x01
    // followed by the digit 5.
    const std::vector<Case> cases = {
        {{"q"}, true},
        {{"Q"}, true},
        {{"\x1b"}, false},         // ESC is ignored: the window waits until the caller hangs up
        {{"\x1b", "x\x01" "5"}, false},
        {{"\x1b", "q"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.chunks));
        QuoteFixture fixture;
        fixture.node.write("MSGTMP", "one\r\n");
        fixture.editor.set_text("text\r\n");
        for (const std::string& chunk : c.chunks)
            fixture.editor.scripted.feed(chunk);
        EXPECT_EQ(fixture.open({}), quote_done);
        EXPECT_EQ(fixture.editor.scripted.ended(), !c.left_by_key);
    }
}

TEST(QuoteWindow, HelpAndRedrawShowTheWindowAgain)
{
    for (const bool help_present : {true, false}) {
        SCOPED_TRACE(help_present);
        QuoteFixture fixture;
        fixture.node.write("MSGTMP", numbered_lines(3));
        if (help_present)
            fixture.node.write("SVHELP11.HLP", "How to quote\r\n");
        fixture.editor.set_text("text\r\n");
        fixture.editor.scripted.feed("\x1b[B");
        fixture.editor.scripted.feed("h");
        fixture.editor.scripted.feed(" ");
        fixture.editor.scripted.feed("\x12"); // Ctrl-R
        fixture.open({});
        const std::string& sent = fixture.editor.scripted.sent();
        const size_t prompt = sent.find("<< Press any key to continue >>");
        ASSERT_NE(prompt, std::string::npos);
        // When the help text was never sent, find gives npos, which is larger than the prompt's
        // position, so the comparison is false. The prompt itself appears with or without a help
        // file.
        EXPECT_EQ(sent.find("How to quote") < prompt, help_present);
        size_t windows = 0;
        // The title is sent once per drawing of the window, so counting it counts the drawings.
        for (size_t at = sent.find("Message Quoting system"); at != std::string::npos;
             at = sent.find("Message Quoting system", at + 1))
            ++windows;
        EXPECT_EQ(windows, 3u) << "opened, after the help, after Ctrl-R";
        EXPECT_EQ(fixture.row(1), " Scrivlet v3.05 * Message Quoting system");
        EXPECT_EQ(fixture.marker_row(), 10) << "the selection is kept";
    }
}

// A change of the caller's window draws the window again for its rows: the pane from the first
// line shown, or from the selected one when that no longer fits; the key line on the last row.
TEST(QuoteWindow, FollowsAChangeOfTheCallersWindow)
{
    const std::string down = "\x1b[B";
    std::string to_line_30;
    for (int i = 0; i < 30; ++i)
        to_line_30 += down;
    QuoteFixture fixture;
    fixture.node.write("MSGTMP", numbered_lines(60));
    fixture.editor.set_text("text\r\n");
    fixture.editor.scripted.feed(to_line_30); // pages of 16: the third page, from line 16
    fixture.editor.scripted.feed_window(40, 80);
    fixture.open({});
    EXPECT_EQ(fixture.row(40).substr(0, 21), " Message Quoting Keys");
    EXPECT_EQ(fixture.shown_line(10), 17) << "the first line shown stays";
    EXPECT_EQ(fixture.row(23), "-> line 30");
    EXPECT_EQ(fixture.shown_line(39), 46) << "31 lines on rows 9 to 39";

    QuoteFixture shrunk;
    shrunk.node.write("MSGTMP", numbered_lines(60));
    shrunk.editor.set_text("text\r\n");
    shrunk.editor.scripted.feed_window(40, 80);
    shrunk.editor.scripted.feed(to_line_30);
    shrunk.editor.scripted.feed_window(20, 80);
    shrunk.open({});
    EXPECT_EQ(shrunk.row(20).substr(0, 21), " Message Quoting Keys");
    EXPECT_EQ(shrunk.row(9), "-> line 30") << "the selected line no longer fitted its page";
    EXPECT_EQ(shrunk.shown_line(19), 40);
    EXPECT_EQ(shrunk.editor.scripted.cursor_row(), 2);
    EXPECT_EQ(shrunk.editor.scripted.cursor_column(), 80);
}

TEST(QuoteWindow, MissingSourceShowsNothing)
{
    QuoteFixture fixture;
    fixture.editor.set_text("te|xt\r\n");
    // Setup output is dropped, so the empty string below means that the window sent nothing, not
    // even its loading message.
    fixture.editor.scripted.clear_sent();
    EXPECT_EQ(fixture.open({"q"}), quote_no_source);
    EXPECT_EQ(fixture.editor.scripted.sent(), "");
    EXPECT_EQ(fixture.text(), "te|xt\r\n");
}

// A stale MSGTMP (another caller's lost text) beside or instead of the BBS's msgtmp is never
// offered: the quote source is the one in MSGINF's letter case.
TEST(QuoteWindow, StaleFileInTheOtherLetterCaseIsNeverQuoted)
{
    // msginf is in lower case, so the source must be msgtmp in lower case. Without it, MSGTMP is
    // the one candidate left and is still refused. Having both side by side needs a file system
    // that tells letter case apart.
    for (const bool fresh_present : {false, true}) {
        SCOPED_TRACE(fresh_present);
        QuoteFixture fixture;
        fixture.node.write("msginf", "Jo\r\nSysop\r\nRe: hi\r\n1\r\nGeneral\r\nNO\r\n");
        fixture.node.write("MSGTMP", "Someone else's private mail\r\n");
        if (fresh_present)
            fixture.node.write("msgtmp", "The message being answered\r\n");
        fixture.editor.set_text("|\n");
        const int result = fixture.open({"\r", "q"});
        EXPECT_EQ(result, fresh_present ? quote_done : quote_no_source);
        EXPECT_EQ(fixture.text(), fresh_present ? " > The message being answered\r\n|\n" : "|\n");
        // The edited text could be right while the other caller's line was shown in the quote
        // pane, so the output is searched too.
        EXPECT_EQ(fixture.editor.scripted.sent().find("Someone else's"), std::string::npos);
    }
}

TEST(QuoteWindow, LeavingBringsTheEditorWindowToTheCurrentLine)
{
    QuoteFixture fixture;
    fixture.node.write("MSGTMP", numbered_lines(5));
    std::string text = numbered_lines(19) + "cur|rent\r\n" + numbered_lines(10);
    fixture.editor.set_text(text, 0);
    ASSERT_EQ(fixture.editor.door.cursor.line, 19);
    ASSERT_EQ(fixture.editor.door.cursor.bottom_line, 20);
    fixture.open({"\r\r\r\r\r", "q"});
    const EditCursor& cursor = fixture.editor.door.cursor;
    EXPECT_EQ(cursor.line, 24);
    EXPECT_EQ(cursor.top_line, 18);
    EXPECT_EQ(cursor.bottom_line, 34);
    EXPECT_EQ(cursor.column, 4);
    EXPECT_EQ(check_window(fixture.editor.door.text, cursor, 25), "");

    // Two quoted lines move the current line from 3 to 5, which still fits the first page, so the
    // top stays at 0 and the bottom is the last of six lines.
    QuoteFixture near;
    near.node.write("MSGTMP", numbered_lines(5));
    near.editor.set_text(numbered_lines(3) + "cur|rent\r\n", 0);
    near.open({"\r\r", "q"});
    EXPECT_EQ(near.editor.door.cursor.top_line, 0) << "still within the first page";
    EXPECT_EQ(near.editor.door.cursor.bottom_line, 5);
}

TEST(QuoteWindow, CtrlUFromTheEditorRedrawsTheScreenWithTheQuotedLines)
{
    QuoteFixture fixture;
    fixture.node.write("MSGTMP", "Hello there\r\nHow are you?\r\n");
    fixture.editor.set_text("|\n");
    // Ctrl-U opens the window, two Enters quote both lines and q goes back. Typing Thanks
    // afterwards shows that the editor has the keys again and that the cursor is still on its own
    // line.
    fixture.editor.type({"\x15", "\r\r", "q", "Thanks"});
    EXPECT_EQ(fixture.text(), " > Hello there\r\n > How are you?\r\nThanks|\n");
    // The editor has no marker column, so the quoted line shows one leading blank here and not the
    // two of the quote window.
    EXPECT_EQ(fixture.row(3), " > Hello there");
    EXPECT_EQ(fixture.row(4), " > How are you?");
    EXPECT_EQ(fixture.row(5), "Thanks");
}

// Each quoted line is a step of its own: undo takes back the last one.
TEST(QuoteWindow, UndoTakesBackOneQuotedLineAtATime)
{
    QuoteFixture fixture;
    fixture.node.write("MSGTMP", "Hello there\r\nHow are you?\r\n");
    fixture.editor.set_text("|\n");
    // One undo takes back one Enter, not the whole visit to the window, so the first quoted line
    // stays in undone.
    const UndoRoundTrip trip = undo_round_trip(fixture.editor, {"\x15", "\r\r", "q"});
    EXPECT_EQ(trip.edited, " > Hello there\r\n > How are you?\r\n|\n");
    EXPECT_EQ(trip.undone, " > Hello there\r\n|\n");
    EXPECT_EQ(trip.redone, trip.edited);
}

TEST(QuoteWindow, CtrlUWithoutSourceSaysNothingToQuote)
{
    QuoteFixture fixture;
    fixture.editor.set_text("|\n");
    // No source file was written. What open reports as quote_no_source reaches the caller here as
    // a message, with the text unchanged.
    fixture.editor.type({"\x15"});
    EXPECT_NE(fixture.editor.scripted.sent().find(" Nothing to quote!"), std::string::npos);
    EXPECT_EQ(fixture.text(), "|\n");
}

TEST(QuotedLineInsertion, KeepsTheCursorOnItsTextAndRefusesBeyondTheLimits)
{
    // insertion is the index, from 0, of the line that the new text goes before. added is the
    // number of text lines gained, 0 when the insertion is refused.
    struct Case {
        std::string text;
        int max_lines;
        int insertion;
        std::string line;
        int added;
        std::string after;
    };
    // A lone LF and the byte 0xFF both end a line inside the inserted text, so x, 0xFF, y adds
    // two. A refusal is complete: with two lines and max_lines 3, a two-line insertion leaves the
    // text as it was. A cursor below the insertion moves down with its text.
    const std::vector<Case> cases = {
        {"a\r\nb|\n", 500, 1, "q\r\n", 1, "a\r\nq\r\nb|\n"},
        {"a|\r\nb\n", 500, 1, "q\r\n", 1, "a|\r\nq\r\nb\n"},            // cursor above: stays
        {"a\r\nb|\n", 500, 1, " > x\ny\r\n", 2, "a\r\n > x\ny\r\nb|\n"}, // an LF from QUOTES.TXT
        {"a\r\nb|\n", 500, 1, "x\xFFy\r\n", 2, "a\r\nx\xFFy\r\nb|\n"},
        {"a\r\nb|\n", 2, 1, "q\r\n", 0, "a\r\nb|\n"},                   // at max_lines
        {"a\r\nb|\n", 3, 1, "x\ny\r\n", 0, "a\r\nb|\n"},                // would pass max_lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text + " + " + c.line));
        DoorFixture fixture({.max_lines = c.max_lines});
        fixture.set_text(c.text);
        EXPECT_EQ(insert_quoted_line(fixture.door.text, fixture.door.cursor, c.insertion, c.line), c.added);
        EXPECT_EQ(fixture.marked_text(), c.after);
        EXPECT_EQ(check_invariants(fixture.door.text, fixture.door.cursor), "");
    }
}

} // namespace
