// The main loop: text before, keys, text after ("|" marks the cursor, "\n" a soft return, "\r\n"
// a hard return), with the text store's invariants and the text area on screen checked after every
// key by the fixture.
#include "door/editor/editor_loop.h"
#include "door/screen/layout.h"

#include "door/testing/door_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int left_out_wait_ms = 4000;

std::string fixed_spaces(int count)
{
    return std::string(static_cast<size_t>(count), '\x02');
}

struct EditCase {
    const char* name;
    std::string before;
    std::vector<std::string> keys;
    std::string after;
};

void PrintTo(const EditCase& c, std::ostream* out)
{
    *out << c.name;
}

class EditKeys : public ::testing::TestWithParam<EditCase>
{
};

TEST_P(EditKeys, ChangeTheText)
{
    const EditCase& c = GetParam();
    DoorFixture fixture;
    fixture.set_text(c.before);
    for (const std::string& chunk : c.keys)
        fixture.scripted.feed(chunk);
    fixture.idle(4000); // outlasts the message of a refused graphics code
    fixture.run();
    EXPECT_EQ(fixture.marked_text(), c.after);
}

const std::string seventy_two = std::string(72, 'a');

INSTANTIATE_TEST_SUITE_P(
    Loop, EditKeys,
    ::testing::Values(
        EditCase{"TypeAtEnd", "hello|", {"x"}, "hellox|\n"},
        EditCase{"TypeInside", "he|llo", {"XY"}, "heXY|llo\n"},
        EditCase{"Overwrite", "he|llo", {std::string(keys::insert), "XY"}, "heXY|o\n"},
        EditCase{"TabIsFiveFixedSpaces", "a|b", {"\t"}, "a" + fixed_spaces(5) + "|b\n"},
        EditCase{"CtrlAIsTyped",
                 "a|",
                 {"\x01"
                  "r"},
                 "a\x01r|\n"},
        EditCase{"IgnoredKeys", "a|", {"\x1d\x1c", std::string("\xff\x8d", 2)}, "a|\n"},
        EditCase{"EnterSplits", "one |two", {"\r"}, "one \r\n|two\n"},
        EditCase{"Backspace", "ab|c", {"\b"}, "a|c\n"},
        EditCase{"BackspaceJoinsParagraphs", "ab\r\n|cd", {"\b"}, "ab|cd\n"},
        EditCase{"Delete", "a|bc", {std::string(keys::del)}, "a|c\n"},
        EditCase{"LeftToEndOfLineAbove", "ab\r\n|cd", {std::string(keys::left)}, "ab|\r\ncd\n"},
        EditCase{"RightToNextLine", "ab|\r\ncd", {std::string(keys::right)}, "ab\r\n|cd\n"},
        EditCase{"RightStopsAtEndOfText", "ab|", {std::string(keys::right)}, "ab|\n"},
        EditCase{"HomeAndCtrlN",
                 "abc|",
                 {std::string(keys::home), "x", keys::ctrl('N'), "y"},
                 "y|xabc\n"},
        EditCase{"EndAndCtrlE",
                 "|abc\r\nde",
                 {std::string(keys::end), "x", std::string(keys::down), keys::ctrl('E'), "y"},
                 "abcx\r\ndey|\n"},
        EditCase{"UpClampsTheColumn", "ab\r\ncdef|", {std::string(keys::up)}, "ab|\r\ncdef\n"},
        EditCase{"DownKeepsTheColumn", "a|bc\r\ndef", {std::string(keys::down)}, "abc\r\nd|ef\n"},
        EditCase{
            "CtrlYDeletesTheLine", "one\r\nt|wo\r\nthree", {keys::ctrl('Y')}, "one\r\n|three\n"},
        EditCase{"CtrlJOpensALine", "one\r\nt|wo", {keys::ctrl('J')}, "one\r\n|\r\ntwo\n"},
        EditCase{
            "CtrlCCentres", "abcdefghij|", {keys::ctrl('C')}, fixed_spaces(34) + "abcdefghij|\n"},
        EditCase{"CtrlTRightJustifies",
                 "abcdefghij|",
                 {keys::ctrl('T')},
                 fixed_spaces(68) + "abcdefghij|\n"},
        EditCase{"SlashTextIsText", "/etc|", {"\r"}, "/etc\r\n|\n"},
        EditCase{"GraphicsCharacter", "ab|", {keys::ctrl('G'), "200\r"}, "ab\xc8|\n"},
        EditCase{"GraphicsCancelled", "ab|", {keys::ctrl('G'), "\r"}, "ab|\n"},
        EditCase{"GraphicsRefuses141", "ab|", {keys::ctrl('G'), "141\r", "\x1b"}, "ab|\n"},
        EditCase{"GraphicsRefuses255", "ab|", {keys::ctrl('G'), "255\r", "abc\r", "\r"}, "ab|\n"},
        EditCase{"WrapCarriesTheWordAndCursor",
                 seventy_two + " wordy|",
                 {"z"},
                 seventy_two + "\nwordyz|\n"},
        // Quote colours follow a ">" typed into or removed from the first five characters.
        EditCase{"TypeAQuoteMark", "ab|c", {">"}, "ab>|c\n"},
        EditCase{"BackspaceAQuoteMark", "ab>|c", {"\b"}, "ab|c\n"},
        EditCase{"TypeInQuotedText", "> hel|lo", {"X"}, "> helX|lo\n"},
        EditCase{"TypeALaterQuoteMark", "> a|b", {">"}, "> a>|b\n"},
        EditCase{"TypeBeforeABreakMark",
                 "ab|\xff"
                 "cd",
                 {"x"},
                 "abx|\xff"
                 "cd\n"},
        EditCase{"OverwriteBeforeABreakMarkInserts",
                 "ab|\xff"
                 "cd",
                 {std::string(keys::insert), "xy"},
                 "abxy|\xff"
                 "cd\n"},
        EditCase{"DeleteStopsAtABreakMark",
                 "ab|\xff"
                 "cd",
                 {std::string(keys::del)},
                 "ab|\xff"
                 "cd\n"},
        EditCase{"BackspaceRemovesABreakMark", "ab\xff|cd", {"\b"}, "ab|cd\n"},
        EditCase{"WrapOfALongWord",
                 std::string(78, 'b') + "|",
                 {"cd"},
                 std::string(78, 'b') + "\ncd|\n"}),
    [](const ::testing::TestParamInfo<EditCase>& param_info) {
        return std::string(param_info.param.name);
    });

// A remote caller's Backspace: DEL (127) from PuTTY, telnet clients and most xterm set-ups, BS
// (8) from SyncTERM, both erasing to the left; with -DELISDEL DEL is the Delete key again.
TEST(LoopKeys, RemoteCallersBackspaceKeys)
{
    struct Row {
        const char* before;
        const char* key;
        bool del_is_delete;
        const char* after;
    };
    const Row rows[] = {
        {"|abc\r\ndef", "\x7f", false, "|abc\r\ndef\n"},
        {"abc\r\n|def", "\x7f", false, "abc|def\n"},
        {"a|bc", "\x7f", false, "|bc\n"},
        {"abc|", "\x7f", false, "ab|\n"},
        {"abc\r\n|def", "\b", false, "abc|def\n"},
        {"a|bc", "\b", false, "|bc\n"},
        {"abc|", "\b", false, "ab|\n"},
        {"abc\r\n|def", "\x7f", true, "abc\r\n|ef\n"},
        {"a|bc", "\x7f", true, "a|c\n"},
        {"abc|", "\x7f", true, "abc|\n"},
        {"a|bc", "\b", true, "|bc\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.before) + (row.del_is_delete ? " -DELISDEL" : ""));
        DoorFixture fixture({.local = false, .del_is_delete = row.del_is_delete});
        fixture.set_text(row.before);
        fixture.type({row.key});
        EXPECT_EQ(fixture.marked_text(), row.after);
    }
}

TEST(LoopScreen, TypingAtTheEndOfALineSendsOnlyTheCharacter)
{
    DoorFixture fixture;
    fixture.set_text("hello|");
    std::string sent;
    fixture.after_key = [&](int key) {
        if (key == 1)
            fixture.scripted.clear_sent();
        else
            sent = fixture.scripted.sent();
    };
    fixture.type({"ab"});
    EXPECT_EQ(sent, "b");
    EXPECT_EQ(fixture.row_text(3), "helloab");
}

// The start-up screen leaves a remote caller's terminal in the text's colours and the header
// drawn once: the first key typed costs the character alone.
TEST(LoopScreen, TheFirstKeyAfterTheStartUpScreenSendsOnlyTheCharacter)
{
    DoorFixture fixture{DoorFixtureOptions{.local = false}};
    fixture.set_text("hello|\r\nthe next line");
    fixture.type({"a"});
    const std::string& sent = fixture.scripted.sent();
    const size_t start_up = fixture.scripted.sent_before_chunks().at(0);
    EXPECT_EQ(sent.substr(start_up), "a");
    const std::string before_keys = sent.substr(0, start_up);
    const size_t title = before_keys.find("Title :");
    ASSERT_NE(title, std::string::npos);
    EXPECT_EQ(before_keys.find("Title :", title + 1), std::string::npos) << "the header twice";
    EXPECT_EQ(fixture.row_text(3), "helloa");
}

TEST(LoopScreen, WrapShowsTheWordOnTheNextRow)
{
    DoorFixture fixture;
    fixture.set_text(seventy_two + " wordy|\r\nnext");
    fixture.feed({"z"});
    fixture.scripted.pause(1500);
    fixture.run();
    EXPECT_EQ(fixture.row_text(3), seventy_two);
    EXPECT_EQ(fixture.row_text(4), "wordyz");
    EXPECT_EQ(fixture.row_text(5), "next");
    EXPECT_EQ(fixture.cursor_row, 4);
    EXPECT_EQ(fixture.cursor_column, 7);
    EXPECT_EQ(fixture.row(25).substr(46, 8), "NL : 3  ");
}

// The line count waits for a pause in the keys (sent on every wrap it would cost a slow line more
// than the new line's words): a key within the pause keeps the old count on the status line, and
// after the pause it is the text's.
TEST(LoopScreen, TheLineCountWaitsForAPauseInTheKeys)
{
    DoorFixture fixture;
    fixture.set_text(seventy_two + " wordy|\r\nnext");
    std::vector<std::string> counts;
    fixture.after_key = [&](int) { counts.push_back(fixture.row(25).substr(46, 8)); };
    fixture.feed({"z", "y"});
    fixture.scripted.pause(1500);
    fixture.feed({"w"});
    fixture.run();
    EXPECT_EQ(counts, (std::vector<std::string>{"NL : 2  ", "NL : 2  ", "NL : 3  "}));
}

TEST(LoopScreen, InsertModeIndicator)
{
    DoorFixture fixture;
    fixture.type({std::string(keys::insert)});
    EXPECT_EQ(fixture.row(25).substr(56, 3), "OVR");
    EXPECT_FALSE(fixture.door.text.insert_mode());
}

struct ScrollCase {
    const char* name;
    int lines;
    int cursor_line;
    int top_line;
    std::string key;
    int line_after;
    int top_after;
};

void PrintTo(const ScrollCase& c, std::ostream* out)
{
    *out << c.name;
}

class ScrollKeys : public ::testing::TestWithParam<ScrollCase>
{
};

TEST_P(ScrollKeys, MoveTheWindow)
{
    const ScrollCase& c = GetParam();
    DoorFixture fixture;
    fixture.set_text(numbered_lines(c.lines), c.top_line);
    fixture.door.cursor.line = static_cast<int16_t>(c.cursor_line);
    fixture.door.cursor.column = 1;
    fixture.type({c.key});
    EXPECT_EQ(fixture.door.cursor.line, c.line_after);
    EXPECT_EQ(fixture.door.cursor.top_line, c.top_after);
    EXPECT_EQ(fixture.row_text(3), "line " + std::to_string(c.top_after));
}

INSTANTIATE_TEST_SUITE_P(
    Loop, ScrollKeys,
    ::testing::Values(
        // Down from the bottom row puts the old bottom line five rows below the top.
        ScrollCase{"DownBelowTheWindow", 40, 20, 0, std::string(keys::down), 21, 15},
        ScrollCase{"DownInsideTheWindow", 40, 5, 0, std::string(keys::down), 6, 0},
        // Up from the top row scrolls back by eleven lines.
        ScrollCase{"UpAboveTheWindow", 40, 20, 20, std::string(keys::up), 19, 9},
        ScrollCase{"UpNearTheStart", 40, 5, 5, std::string(keys::up), 4, 0},
        ScrollCase{"LeftAboveTheWindow", 40, 20, 20, std::string(keys::left), 19, 9},
        ScrollCase{"RightBelowTheWindow", 40, 20, 0,
                   std::string(keys::end) + std::string(keys::right), 21, 15},
        // A page keeps the cursor's row.
        ScrollCase{"PageDownFromTheMiddle", 100, 10, 0, std::string(keys::page_down), 31, 21},
        ScrollCase{"CtrlXPagesDown", 100, 10, 0, keys::ctrl('X'), 31, 21},
        ScrollCase{"PageDownNearTheEnd", 30, 10, 0, std::string(keys::page_down), 29, 21},
        ScrollCase{"PageDownWithTheLastLineShown", 10, 2, 0, std::string(keys::page_down), 9, 0},
        ScrollCase{"PageUpBack", 100, 31, 21, std::string(keys::page_up), 10, 0},
        ScrollCase{"CtrlZPagesUp", 100, 50, 42, keys::ctrl('Z'), 29, 21},
        ScrollCase{"PageUpOnTheFirstPage", 100, 10, 0, std::string(keys::page_up), 0, 0},
        ScrollCase{"PageUpNotAWholePage", 100, 15, 5, std::string(keys::page_up), 10, 0},
        // Enter on the last row of a full window: the window moves so the new line is on row 8.
        ScrollCase{"EnterOnTheLastRow", 40, 20, 0, std::string(keys::end) + "\r", 21, 16},
        // A Backspace join above the window scrolls back by half a window.
        ScrollCase{"BackspaceJoinAboveTheWindow", 40, 20, 20, "\b", 19, 10}),
    [](const ::testing::TestParamInfo<ScrollCase>& param_info) {
        return std::string(param_info.param.name);
    });

TEST(LoopScreen, PageDownKeepsTheScreenRow)
{
    DoorFixture fixture;
    fixture.set_text(numbered_lines(100));
    fixture.door.cursor = {12, 3, 0, 20};
    fixture.type({std::string(keys::page_down)});
    EXPECT_EQ(fixture.cursor_row, 15);
    EXPECT_EQ(fixture.door.cursor.line, 33);
    EXPECT_EQ(fixture.row_text(15), "line 33");
}

TEST(LoopScreen, TypingPastTheBottomRowScrollsToTheNewLine)
{
    DoorFixture fixture;
    std::string text = numbered_lines(20) + seventy_two + " wordy";
    fixture.set_text(text);
    ASSERT_EQ(fixture.door.cursor.line, 20);
    fixture.type({"z"});
    EXPECT_EQ(fixture.door.cursor.line, 21);
    EXPECT_EQ(fixture.door.cursor.top_line, 16); // a new last line comes to the sixth row
    EXPECT_EQ(fixture.cursor_row, 8);
}

TEST(LoopSlash, SaveAnsweredNoLeavesAnEmptyLine)
{
    DoorFixture fixture;
    fixture.set_text("first\r\n/s|");
    fixture.scripted.feed("\r");
    fixture.scripted.feed("N");
    fixture.run();
    EXPECT_EQ(fixture.marked_text(), "first\r\n|\n");
    EXPECT_EQ(fixture.row_text(4), "");
    EXPECT_EQ(fixture.row_text(2), " Title : Fixture subject   To : All");
    // The Enter is used up: the prompt shows after the next (pending) key.
    EXPECT_EQ(fixture.keys_dispatched, 2);
}

TEST(LoopSlash, RemovedCommandKeepsALineBreakMark)
{
    DoorFixture fixture;
    fixture.set_text("/s|\xff"
                     "rest");
    fixture.type({"\r", "n"});
    EXPECT_EQ(fixture.marked_text(), "|\xff"
                                     "rest\n");
    EXPECT_EQ(fixture.scripted.character_at(3, 1), 250);
}

TEST(LoopSlash, SlashSpaceNCountsAsErase)
{
    DoorFixture fixture;
    fixture.set_text("some text\r\n/ n|");
    fixture.scripted.feed("\r");
    fixture.scripted.feed("y");
    fixture.run();
    EXPECT_EQ(fixture.marked_text(), "|\n");
    EXPECT_EQ(fixture.row_text(3), "");
    EXPECT_EQ(fixture.row_text(4), "");
}

TEST(LoopSlash, EraseAnsweredNoKeepsTheText)
{
    DoorFixture fixture;
    fixture.set_text("/N|");
    std::string sent;
    fixture.after_key = [&](int) { sent = fixture.scripted.sent(); };
    fixture.type({"\r", "\x1b"});
    EXPECT_EQ(fixture.marked_text(), "/N|\n");
    EXPECT_NE(sent.find(" Erase text and start message over? "), std::string::npos);
}

TEST(LoopPrompts, QuitAnsweredWithEnterEndsWithStatusOne)
{
    DoorFixture fixture;
    fixture.set_text("text|");
    fixture.scripted.feed(keys::ctrl('Q'));
    fixture.scripted.feed("x\r");
    fixture.run();
    EXPECT_TRUE(fixture.scripted.ended());
    EXPECT_EQ(fixture.scripted.exit_status(), 1);
}

TEST(LoopPrompts, SlashAbtAsksToQuit)
{
    DoorFixture fixture;
    fixture.set_text("text\r\n/abt|");
    fixture.type({"\r", "n"});
    EXPECT_EQ(fixture.marked_text(), "text\r\n|\n");
}

TEST(LoopPrompts, SaveQuestionWithHotKeys)
{
    DoorFixture fixture;
    fixture.set_text("text|");
    fixture.scripted.feed(keys::ctrl('O'));
    fixture.scripted.feed("n");
    fixture.after_key = [&](int) {};
    fixture.scripted.clear_sent();
    fixture.run();
    EXPECT_NE(fixture.scripted.sent().find(" Save message and quit? "), std::string::npos);
    EXPECT_EQ(fixture.marked_text(), "text|\n");
    EXPECT_EQ(fixture.row_text(3), "text"); // a plain Ctrl-O leaves the row alone
}

TEST(LoopPrompts, SaveAnsweredYesWritesTheMessageAndEnds)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "scriv_loop_save";
    std::filesystem::create_directories(dir);
    DoorFixture fixture;
    fixture.door.settings.load_path = (dir / "MSGTMP").string();
    fixture.set_text("Hello there|");
    fixture.type({keys::ctrl('O'), "Y"});
    EXPECT_TRUE(fixture.scripted.ended());
    EXPECT_EQ(fixture.scripted.exit_status(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "MSGTMP"));
    std::filesystem::remove_all(dir);
}

// A -F file that did not fit when it was loaded would be cut by a save over it: both ways of
// saving ask first, "no" (and Enter) keeps the file as it was and the caller goes on editing.
TEST(LoopPrompts, SavingOverACutFileAsksFirst)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "scriv_loop_cut";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "letter.txt").string();
    const std::string whole = numbered_lines(8);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(whole.data(), 1, whole.size(), file);
    std::fclose(file);
    auto file_now = [&] {
        std::FILE* in = std::fopen(path.c_str(), "rb");
        char bytes[256] = {};
        std::fread(bytes, 1, sizeof bytes - 1, in);
        std::fclose(in);
        return std::string(bytes);
    };
    DoorFixture fixture(DoorFixtureOptions{.max_lines = 5});
    fixture.door.settings.load_path = path;
    fixture.door.settings.load_path_from_option = true;
    std::vector<std::string> rows;
    fixture.scripted.pause(left_out_wait_ms); // while the editor says what was left out
    fixture.feed({keys::ctrl('O'), "y", "n", "!", "\x1b", "s", "\r"});
    fixture.after_key = [&](int) {
        rows.push_back(fixture.row_text(2));
        if (rows.size() == 3) {
            EXPECT_EQ(file_now(), whole) << "kept as it was";
        }
    };
    fixture.type({keys::ctrl('O'), "y", "y"});
    EXPECT_TRUE(was_sent(fixture, " The message is full: 3 lines of the file were left out."));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], " Title : Fixture subject   To : All") << "no: the header is back";
    EXPECT_EQ(rows[2], " Title : Fixture subject   To : All") << "Enter is no";
    EXPECT_TRUE(was_sent(fixture, " Saving cuts 3 lines off the end of the file. Save? "));
    EXPECT_EQ(fixture.scripted.exit_status(), 0) << "the last yes saved";
    EXPECT_EQ(file_now().substr(0, 16), "line 0\r\nline 1\r\n");
    EXPECT_EQ(file_now().find("line 5"), std::string::npos);
    EXPECT_NE(file_now().find("line 4!"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(LoopMacros, FunctionKeysTypeTheirMacro)
{
    DoorFixture fixture;
    fixture.door.macros.macros[0] = "Hi ";
    fixture.door.macros.macros[10] = "shifted";
    fixture.door.macros.count = 11;
    fixture.type({std::string(keys::f1), std::string(keys::shift_f1)});
    EXPECT_EQ(fixture.marked_text(), "Hi shifted|\n");
}

TEST(LoopMacros, ShiftF1IsNothingForARemoteCaller)
{
    DoorFixture fixture({.local = false});
    fixture.door.macros.macros[10] = "shifted";
    fixture.door.macros.count = 11;
    fixture.scripted.clear_sent();
    fixture.type({std::string(keys::shift_f1)});
    EXPECT_EQ(fixture.marked_text(), "|\n");
    EXPECT_EQ(fixture.scripted.sent().find('\x07'), std::string::npos);
}

TEST(LoopMacros, AKeyWithoutMacroRingsTheBell)
{
    DoorFixture fixture;
    fixture.door.macros.macros[0] = "one";
    fixture.door.macros.count = 1;
    std::string sent;
    fixture.after_key = [&](int) { sent = fixture.scripted.sent(); };
    fixture.scripted.clear_sent();
    fixture.type({std::string(keys::shift_f1)});
    EXPECT_EQ(fixture.marked_text(), "|\n");
    EXPECT_NE(sent.find('\x07'), std::string::npos);
}

TEST(LoopCommands, EscOpensTheFileMenuNotAPrompt)
{
    DoorFixture fixture;
    fixture.set_text("text|");
    std::string sent;
    fixture.after_key = [&](int) { sent = fixture.scripted.sent(); };
    fixture.scripted.clear_sent();
    fixture.type({"\x1b", "\x1b"}); // the second Esc leaves the menu
    EXPECT_EQ(fixture.marked_text(), "text|\n");
    EXPECT_EQ(sent.find("(Y/n)"), std::string::npos);
    EXPECT_EQ(fixture.row_text(2), " Title : Fixture subject   To : All");
}

TEST(LoopCommands, NothingToQuoteStaysTwoAndAHalfSeconds)
{
    DoorFixture fixture;
    const int64_t start = fixture.scripted.now_ms();
    std::string sent;
    fixture.after_key = [&](int) { sent = fixture.scripted.sent(); };
    fixture.scripted.feed(keys::ctrl('U'));
    fixture.idle(3000);
    fixture.run();
    EXPECT_NE(sent.find(" Nothing to quote!"), std::string::npos);
    EXPECT_GE(fixture.scripted.now_ms() - start, 2500);
    EXPECT_EQ(fixture.row_text(2), " Title : Fixture subject   To : All");
}

TEST(LoopFindNext, MovesTheWindowToAMatchBelowIt)
{
    DoorFixture fixture;
    fixture.set_text("|" + numbered_lines(30) + "a needle here\r\n" + numbered_lines(5));
    fixture.door.search_text = "NEEDLE";
    fixture.type({keys::ctrl('D')});
    EXPECT_EQ(fixture.door.cursor.line, 30);
    EXPECT_EQ(fixture.door.cursor.column, 3);
    EXPECT_EQ(fixture.door.cursor.top_line, 30);
    EXPECT_EQ(fixture.row_text(3), "a needle here");
}

TEST(LoopFindNext, SkipsTheWordUnderTheCursorAndMatchesAcrossASoftReturn)
{
    DoorFixture fixture;
    fixture.set_text("fo|o bar\nfoo\nbaz");
    fixture.door.search_text = "foo baz";
    fixture.type({keys::ctrl('D')});
    EXPECT_EQ(fixture.marked_text(), "foo bar\n|foo\nbaz\n");
}

TEST(LoopFindNext, Messages)
{
    for (const std::string search : {"", "absent"}) {
        DoorFixture fixture;
        fixture.set_text("some text|");
        fixture.door.search_text = search;
        const int64_t start = fixture.scripted.now_ms();
        fixture.scripted.clear_sent();
        std::string sent;
        fixture.after_key = [&](int) { sent = fixture.scripted.sent(); };
        fixture.scripted.feed(keys::ctrl('D'));
        fixture.idle(6000);
        fixture.run();
        const std::string message =
            search.empty() ? " You must define the search text before using this function."
                           : " Text not found.";
        EXPECT_NE(sent.find(message), std::string::npos);
        EXPECT_GE(fixture.scripted.now_ms() - start, search.empty() ? 5000 : 2500);
        EXPECT_EQ(fixture.marked_text(), "some text|\n");
    }
}

TEST(LoopGraphics, RefusalShowsTheMessage)
{
    DoorFixture fixture;
    std::string sent;
    fixture.after_key = [&](int) { sent = fixture.scripted.sent(); };
    fixture.scripted.clear_sent();
    fixture.type({keys::ctrl('G'), "127\r", "\x1b", "\x1c", "\x1c", "\x1c", "\x1c", "\x1c", "\x1c",
                  "\x1c", "\x1c", "\x1c", "\x1c", "\x1c", "\x1c", "\x1c"});
    EXPECT_NE(sent.find(" Enter ASCII graphics code from 128 thru 254 (?=ASCII code chart) : "),
              std::string::npos);
    EXPECT_NE(sent.find(" Invalid entry.  Try again."), std::string::npos);
}

TEST(LoopGraphics, TheCodeChartRebuildsTheScreenAndAsksAgain)
{
    DoorFixture fixture;
    fixture.set_text("line|");
    std::string sent;
    fixture.after_key = [&](int) { sent = fixture.scripted.sent(); };
    fixture.type({keys::ctrl('G'), "?\r", "k", "200\r"});
    EXPECT_EQ(fixture.marked_text(), "line\xc8|\n");
    EXPECT_NE(sent.find("<< Press any key to continue >>"), std::string::npos);
    EXPECT_EQ(fixture.row_text(1).substr(0, 17), " Scrivlet v3.05 *");
    EXPECT_EQ(fixture.row(24).substr(4, 13), " CTRL+O=Save ");
    EXPECT_EQ(fixture.row_text(2), " Title : Fixture subject   To : All");
}

TEST(LoopScreen, CtrlRRedrawsWhatWasSpoilt)
{
    DoorFixture fixture;
    fixture.set_text("one\r\ntwo|");
    fixture.after_key = [&](int key) {
        if (key != 1)
            return;
        for (int row = 1; row <= 25; ++row) {
            kit_set_cursor(fixture.door.kit, row, 1);
            kit_put_string(fixture.door.kit, "noise");
        }
    };
    fixture.type({"x", keys::ctrl('R')});
    EXPECT_EQ(fixture.row_text(1).substr(0, 17), " Scrivlet v3.05 *");
    EXPECT_EQ(fixture.row_text(2), " Title : Fixture subject   To : All");
    EXPECT_EQ(fixture.row(25).substr(34, 8), "ML : 500");
    EXPECT_EQ(fixture.row_text(10), "");
}

TEST(LoopScreen, HeaderWithoutMessageInformationAfterACommand)
{
    DoorFixture fixture({.header_present = false});
    fixture.type({keys::ctrl('B'), "\x1b"});
    EXPECT_EQ(fixture.row_text(2), " Write/edit message text.");
}

// A CP437 caller's ì (141, a soft return to message bases) and 255 (the text's line break mark)
// cannot go into the text: each is refused with the bell, the other keys without one.
TEST(LoopKeys, LettersTheTextCannotHoldRingTheBell)
{
    DoorFixture fixture;
    fixture.set_text("a|");
    fixture.after_key = [&](int key) {
        if (key == 1)
            fixture.scripted.clear_sent();
    };
    fixture.type({"\x1d", std::string("\x8d\xff\x1c", 3)});
    EXPECT_EQ(fixture.marked_text(), "a|\n");
    const std::string sent = fixture.scripted.sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), '\x07'), 2);
}

int bells(const std::string& sent)
{
    return static_cast<int>(std::count(sent.begin(), sent.end(), '\x07'));
}

// A paste past the line limit is one run of refused keys: one bell and one message when it ends,
// however many keys it held, and the lines after the first refused Enter are left out whole
// instead of running onto the last line.
TEST(LoopLimits, APastePastTheLimitIsToldOnceWithTheLinesLeftOut)
{
    DoorFixture fixture({.max_lines = 5});
    fixture.set_text("1\r\n2\r\n3|");
    const std::string header = " Title : Fixture subject   To : All";
    std::string sent;
    std::string prompt_after_paste;
    fixture.after_key = [&](int key) {
        if (key == 1)
            fixture.scripted.clear_sent();
        if (key == 30) {
            sent = fixture.scripted.sent();
            prompt_after_paste = fixture.row_text(prompt_row);
        }
    };
    // Keys 2 to 30: lines 4 and 5 fit, then four lines do not (the last without its Enter).
    fixture.type({keys::right, "\rfour\rfive\rsix\rseven\reight\rni", "!"});
    EXPECT_EQ(fixture.marked_text(), "1\r\n2\r\n3\r\nfour\r\nfive!|\n");
    EXPECT_EQ(bells(sent), 1);
    EXPECT_EQ(prompt_after_paste,
              " The message is full: 4 lines of what was typed were left out.");
    EXPECT_EQ(fixture.row_text(prompt_row), header) << "the next key puts the prompt line back";
}

// Keys refused one at a time (the caller waits between them) are each told, and a character that
// still fits after a refused Enter of an earlier run goes in.
TEST(LoopLimits, SingleKeysRefusedAtTheLimitAreEachTold)
{
    DoorFixture fixture({.max_lines = 5});
    fixture.set_text("1\r\n2\r\n3\r\n4\r\n" + std::string(77, 'x') + "|");
    const std::string header = " Title : Fixture subject   To : All";
    std::vector<std::pair<int, std::string>> told;
    fixture.after_key = [&](int) {
        told.emplace_back(bells(fixture.scripted.sent()), fixture.row_text(prompt_row));
        fixture.scripted.clear_sent();
    };
    fixture.type({"\r", keys::ctrl('J'), "y", "z", keys::left});
    EXPECT_EQ(fixture.marked_text(),
              "1\r\n2\r\n3\r\n4\r\n" + std::string(77, 'x') + "|y\n");
    const std::string no_room = " The message is full: there is no room for another line.";
    const std::string rest = " The message is full: the rest of what was typed was left out.";
    const std::vector<std::pair<int, std::string>> expected = {
        {1, no_room}, {1, no_room}, {0, header}, {1, rest}, {0, header}};
    EXPECT_EQ(told, expected);
}

TEST(LoopStart, LoadedFileShowsItsEnd)
{
    DoorFixture fixture;
    fixture.door.settings.load_path_from_option = true;
    fixture.set_text("|" + numbered_lines(30) + "last");
    fixture.run();
    EXPECT_EQ(fixture.door.cursor.line, 30);
    EXPECT_EQ(fixture.door.cursor.column, 5);
    EXPECT_EQ(fixture.door.cursor.top_line, 24);
    EXPECT_EQ(fixture.row_text(3), "line 24");
    EXPECT_EQ(fixture.row_text(9), "last");
    EXPECT_EQ(fixture.row_text(10), "");
}

TEST(LoopStart, HotKeysAreLiveOnlyWhileWaiting)
{
    DoorFixture fixture;
    fixture.scripted.kit().door_control.key_shell = 0x2400;
    uint16_t during = 1;
    fixture.after_key = [&](int) { during = fixture.scripted.kit().door_control.key_shell; };
    fixture.type({"a"});
    EXPECT_EQ(during, 0);
    EXPECT_EQ(fixture.door.saved_key_shell, 0x2400);
}

TEST(LoopStart, EmptyScriptEndsTheRun)
{
    DoorFixture fixture;
    fixture.run();
    EXPECT_TRUE(fixture.scripted.ended());
    EXPECT_EQ(fixture.keys_dispatched, 0);
    EXPECT_EQ(fixture.row_text(2), " Title : Fixture subject   To : All");
}
} // namespace

namespace
{
// What the caller had been sent when the work after each key began (a function pointer takes no
// capture: the probe is the test's own).
struct AfterKeyProbe {
    static inline const ScriptedKit* caller = nullptr;
    static inline std::vector<int> writes;
    static void record(DoorContext&) { writes.push_back(caller->writes()); }
};
} // namespace

// The work after a key (a draft written to disk takes milliseconds) begins once the key's echo has
// gone out, unless more keys are waiting: then everything goes out once they have been taken.
TEST(LoopScreen, AKeysEchoGoesOutBeforeTheWorkAfterIt)
{
    DoorFixture fixture{DoorFixtureOptions{.local = false}};
    fixture.set_text("hello|");
    EditorCommands commands;
    commands.after_key = AfterKeyProbe::record;
    AfterKeyProbe::caller = &fixture.scripted;
    AfterKeyProbe::writes.clear();
    fixture.feed({"a", "bc"});
    run_editor(fixture.door, commands);
    const std::vector<int>& writes = AfterKeyProbe::writes;
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0], 2) << "the start-up screen and the echo of a";
    EXPECT_EQ(writes[1], writes[0]) << "b waits for c, which came with it";
    EXPECT_EQ(writes[2], writes[1] + 1);
    EXPECT_EQ(fixture.row_text(3), "helloabc");
}
