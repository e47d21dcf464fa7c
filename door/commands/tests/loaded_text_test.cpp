// Bytes from a file or an upload on their way into the text store: the filter (NUL, lone CR),
// the line break marks of over-long lines, and the cut that keeps the text within its limits.
#include "door/editor/left_out_message.h"
#include "door/commands/loaded_text.h"
#include "door/testing/text_invariants.h"

#include "door/testing/text_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

const std::string mark = "\xff";

std::string letters(size_t count, char first = 'a')
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += static_cast<char>(first + i % 26);
    return text;
}

struct FilterCase {
    std::string in;
    std::string out;
};

TEST(TransferFilter, DropsNulAndCompletesLoneCr)
{
    const FilterCase cases[] = {
        {"plain\r\n", "plain\r\n"},
        {"a\0b\r\n"s, "ab\r\n"},
        {"\0\0\0"s, ""},
        {"old\rmac\r", "old\r\nmac\r\n"},
        {"\r\r\n", "\r\n\r\n"},
        {"\r\0\n"s, "\r\n\n"},        // the NUL is between: the CR stood alone
        {"soft\nreturn\n", "soft\nreturn\n"},
        {"\x01R\x02\xff\x8d\x1a", "\x01R\x02\xff\x8d\x1a"}, // everything else as it is
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(clean_transfer_bytes(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(TransferFilter, KeepsCrLfWholeAcrossPieces)
{
    TransferFilter filter;
    std::string out;
    filter.feed("one\r", out);
    EXPECT_EQ(out, "one");
    filter.feed("\ntwo\r", out);
    filter.finish(out);
    EXPECT_EQ(out, "one\r\ntwo\r\n");
}

TEST(SoftReturnsReadBack, SoftCarriageReturnsBecomeSoftReturns)
{
    const FilterCase cases[] = {
        {"one \x8dtwo \x8dthree\r\n", "one\ntwo\nthree\r\n"}, // as the door saves a wrapped text
        {"one\x8dtwo", "one\ntwo"},                               // 141 alone
        {"one  \x8dtwo", "one \ntwo"},                            // only the space the writer adds goes
        {"one \x8d\ntwo", "one\ntwo"},                           // an LF after it is part of it
        {"one \x8d\r\ntwo", "one\r\ntwo"},                       // before a hard return: dropped
        {"\x8d\x8d", "\n\n"},
        {"end \x8d", "end\n"},
        {"no soft returns\n", "no soft returns\n"},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(soft_returns_read_back(c.in), c.out) << c.in;
}

TEST(MarkLongLines, BreaksAtFixedPlacesAfterThe78thByte)
{
    const std::string line78 = letters(78);
    const std::string spaced200 = std::string(200, ' ').replace(0, 5, "words");
    const FilterCase cases[] = {
        {line78 + "\r\n", line78 + "\r\n"},
        {line78 + "\n", line78 + "\n"},
        {letters(79) + "\r\n", letters(79).insert(78, mark) + "\r\n"},
        {letters(100) + "\r\n", letters(100).insert(78, mark) + "\r\n"},
        // spaces are no break points: loading does not word-wrap
        {spaced200 + "\r\n", std::string(spaced200).insert(156, mark).insert(78, mark) + "\r\n"},
        // a mark already in the text restarts the count
        {letters(50) + mark + letters(78) + "\n", letters(50) + mark + letters(78) + "\n"},
        {"", ""},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(mark_long_lines(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(CountTextLines, CountsLineEndsAndAnOpenLastLine)
{
    EXPECT_EQ(count_text_lines("\n"), 1);
    EXPECT_EQ(count_text_lines("a\r\nb\n"), 2);
    EXPECT_EQ(count_text_lines("a" + mark + "b\n"), 2);
    EXPECT_EQ(count_text_lines("a\nb"), 2);
    EXPECT_EQ(count_text_lines(""), 0);
}

// The lines a cut left out, as the text would have shown them; a line cut in two counts as kept.
TEST(LinesLeftOut, CountsTheLinesAfterTheCut)
{
    const std::string three = "a\r\nb\r\nc\r\n";
    const std::string long_line = std::string(100, 'x') + "\r\n"; // two lines on screen
    const struct {
        std::string inserted;
        size_t kept;
        int left_out;
    } cases[] = {
        {three, three.size(), 0}, {three, 3, 2}, {three, 4, 1}, {three, 0, 3},
        {three + "d", 9, 1},      {long_line, 50, 1}, {long_line, 80, 0}, {"", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines_left_out(c.inserted, c.kept), c.left_out)
            << testing::PrintToString(c.inserted) << " kept " << c.kept;
}

TEST(LinesLeftOut, WhatThePromptLineSays)
{
    const struct {
        LinesLeftOut left_out;
        const char* text;
    } cases[] = {
        {{500, false}, " The message is full: 500 lines of the file were left out."},
        {{1, false}, " The message is full: 1 line of the file was left out."},
        {{99500, true}, " The message is full: more than 99500 lines of the file were left out."},
        {{0, true}, " The message is full: the rest of the file was left out."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(left_out_text(c.left_out, "the file"), c.text);
}

constexpr TextLimits roomy{40500, 500};

TEST(SpliceTransferText, InsertsBetweenAndMarksTheJoinedLine)
{
    // Inserted in the middle of a line of 40: that line grows to 100 and is marked at 78.
    const std::string before = "first\r\n" + letters(20, 'A');
    const std::string after = letters(20, 'a') + "\r\nlast\n";
    const SplicedText spliced = splice_transfer_text(before, letters(60, 'n'), after, roomy);
    EXPECT_EQ(spliced.kept, 60u);
    const std::string joined = letters(20, 'A') + letters(60, 'n') + letters(20, 'a');
    EXPECT_EQ(spliced.text, "first\r\n" + std::string(joined).insert(78, mark) + "\r\nlast\n");
}

TEST(SpliceTransferText, KeepsWhatFitsTheCapacityAndTheTextAfter)
{
    // Five lines: the first four of the file and the fifth up to its hard return, which would
    // start a sixth; the final soft return of the text ends it.
    const std::string file = "11\r\n22\r\n33\r\n44\r\n55\r\n66\r\n";
    const SplicedText by_lines = splice_transfer_text("", file, "\n", {1000, 5});
    EXPECT_EQ(by_lines.text, "11\r\n22\r\n33\r\n44\r\n55\n");
    EXPECT_EQ(by_lines.kept, 18u);

    const SplicedText by_bytes = splice_transfer_text("x", file, "y\n", {12, 50});
    EXPECT_EQ(by_bytes.text, "x11\r\n22\r\n3y\n");
    EXPECT_EQ(by_bytes.kept, 9u);

    // A CR LF pair is never split: one byte short of it keeps neither byte.
    const SplicedText pair = splice_transfer_text("", "ab\r\ncd", "\n", {4, 50});
    EXPECT_EQ(pair.text, "ab\n");
    EXPECT_EQ(pair.kept, 2u);
}

TEST(SpliceTransferText, CountsTheMarksAgainstBothLimits)
{
    // 200 characters need two marks: 202 bytes and three lines.
    const std::string line = letters(200);
    const SplicedText three = splice_transfer_text("", line, "\n", {300, 3});
    EXPECT_EQ(three.kept, 200u);
    const SplicedText two = splice_transfer_text("", line, "\n", {300, 2});
    EXPECT_EQ(two.kept, 156u); // 78 + mark + 78, then the final LF ends the second line
    EXPECT_EQ(two.text, std::string(line.substr(0, 156)).insert(78, mark) + "\n");
    const SplicedText short_of_room = splice_transfer_text("", line, "\n", {100, 50});
    EXPECT_EQ(short_of_room.text.size(), 100u);
    EXPECT_EQ(short_of_room.kept, 98u);
}

TEST(SpliceTransferText, AFullTextTakesNothing)
{
    const SplicedText full = splice_transfer_text("abc", "more", "\n", {4, 50});
    EXPECT_EQ(full.text, "abc\n");
    EXPECT_EQ(full.kept, 0u);
    const SplicedText beyond = splice_transfer_text("a\nb\nc", "more", "\n", {50, 2});
    EXPECT_EQ(beyond.text, "a\nb\nc\n"); // not ours to cut
    EXPECT_EQ(beyond.kept, 0u);
}

} // namespace

// The same on the store: inserted at the cursor, the table rebuilt, the cursor kept.
namespace {

struct StoreCase {
    const char* name;
    std::string marked; // the text before, "|" at the cursor
    int max_lines;
    std::string inserted;
    std::string expected; // the text after, "|" at the cursor
};

TEST(InsertTransferText, KeepsEveryInvariantAndTheCursor)
{
    const StoreCase cases[] = {
        {"into the empty text", "|\n", 500, "one\r\ntwo\r\n", "|one\r\ntwo\r\n\n"},
        {"mid line, the line marked", "{a*40}|{b*40}\r\n", 500, "xy",
         "{a*40}|xy{b*36}\xff{b*4}\r\n"},
        // the third line ends with the text that stood after the cursor
        {"line limit: the text after is kept", "|end\r\n", 3, "1\r\n2\r\n3\r\n4\r\n",
         "|1\r\n2\r\n3end\r\n"},
        {"a line of 100 loaded", "|\n", 500, expand("{z*100}\r\n"),
         "|{z*78}\xff{z*22}\r\n\n"},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor = make_editor(c.marked, c.max_lines);
        insert_transfer_text(editor.text, editor.cursor, c.inserted, 25);
        EXPECT_EQ(check_invariants(editor.text, editor.cursor), "");
        EXPECT_EQ(marked_text(editor), expand(c.expected));
    }
}

TEST(InsertTransferText, StaysWithinTheCapacity)
{
    Editor editor = make_editor("|\n", 5); // capacity 406: 405 text bytes
    std::string lines;
    for (int i = 0; i < 5; ++i)
        lines += std::string(200, 'q');
    insert_transfer_text(editor.text, editor.cursor, lines, 25);
    EXPECT_EQ(check_invariants(editor.text, editor.cursor), "");
    EXPECT_EQ(editor.text.line_count(), 5);
    EXPECT_LE(editor.text.length(), editor.text.capacity() - 1);
    EXPECT_EQ(editor.cursor.bottom_line, 4);
}

} // namespace
