#include "door/commands/block_range.h"
#include "door/commands/blocks.h"
#include "door/testing/door_fixture.h"
#include "door/testing/text_fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

namespace {

// The text, the offsets of the first and last marked character, and the block's bytes.
struct RangeCase {
    const char* name;
    const char* text;
    uint32_t first;
    uint32_t last;
    const char* expected;
};

void PrintTo(const RangeCase& row, std::ostream* out) { *out << row.name; }

class RangeTable : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeTable, HoldsTheMarkedBytes)
{
    const RangeCase& c = GetParam();
    const Editor editor = make_editor(c.text);
    const BlockRange range = marked_block(editor.text, c.first, c.last);
    EXPECT_EQ(text_bytes(editor.text).substr(range.start, range.length), c.expected);
    EXPECT_LE(range.start + range.length, editor.text.length());
}

const RangeCase range_cases[] = {
    {"both_marks_included", "abc def\n", 1, 5, "bc de"},
    {"one_character", "abc def\n", 2, 2, "c"},
    {"soft_returns_are_copied_as_they_are", "one two\nthree\n", 4, 9, "two\nth"},
    {"a_cr_takes_its_lf", "ab\r\ncd\n", 0, 2, "ab\r\n"},
    {"the_final_hard_return_goes_whole", "ab\r\n", 1, 2, "b\r\n"},
    {"the_final_soft_return_stays", "ab\r\ncd\n", 4, 6, "cd"},
    {"nothing_when_both_marks_are_on_the_final_byte", "ab\n", 2, 2, ""},
    {"a_line_break_mark_is_an_ordinary_byte", "ab\xFF" "cd\n", 1, 2, "b\xFF"},
};

INSTANTIATE_TEST_SUITE_P(Blocks, RangeTable, testing::ValuesIn(range_cases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace

// The block command as the caller uses it, on a scripted door. Each message of the menu stays a
// while: the caller idles through it and leaves the menu with Esc.
namespace {

std::string repeat(std::string_view key, int count)
{
    std::string keys;
    for (int i = 0; i < count; ++i)
        keys += key;
    return keys;
}

// Runs the keys inside the block menu, idling through each message, then leaves it.
void in_block_menu(DoorFixture& fixture, std::initializer_list<std::string> commands)
{
    fixture.scripted.feed(keys::ctrl('B'));
    for (const std::string& command : commands) {
        fixture.scripted.feed(command);
        fixture.idle(2500);
    }
    fixture.scripted.feed("\x1b");
    fixture.run();
}

const std::string right(keys::right);
const std::string left(keys::left);
const std::string up(keys::up);
const std::string down(keys::down);
const std::string end(keys::end);
const std::string home(keys::home);
const std::string page_up(keys::page_up);
const std::string page_down(keys::page_down);

TEST(BlockCommand, CopyThenPasteTwiceInsertsTheBlockTwice)
{
    DoorFixture fixture;
    fixture.set_text("one |two three");
    // Mark "two " from the cursor: Enter, three to the right, Enter.
    in_block_menu(fixture, {"c\r" + repeat(right, 3) + "\r", "p" + end + "\r", "p\r"});
    EXPECT_EQ(fixture.door.clipboard.bytes, "two ");
    EXPECT_EQ(fixture.marked_text(), "one two three|two two \n");
    EXPECT_TRUE(was_sent(fixture, " Block copied to buffer."));
}

TEST(BlockCommand, CutTakesTheBlockOutAndPasteBringsItBack)
{
    DoorFixture fixture;
    fixture.set_text("aaa |bbb ccc");
    in_block_menu(fixture, {"t\r" + repeat(right, 3) + "\r", "P" + end + "\r"});
    EXPECT_EQ(fixture.marked_text(), "aaa ccc|bbb \n");
}

TEST(BlockCommand, EraseLeavesTheClipboardAlone)
{
    DoorFixture fixture;
    fixture.set_text("|one two three");
    in_block_menu(fixture, {"c\r" + repeat(right, 2) + "\r",
                            "e" + repeat(right, 2) + "\r" + repeat(right, 3) + "\r",
                            "p" + home + "\r"});
    EXPECT_TRUE(was_sent(fixture, " Block erased from text."));
    EXPECT_EQ(fixture.door.clipboard.bytes, "one");
    EXPECT_EQ(fixture.marked_text(), "|oneone three\n");
}

TEST(BlockCommand, ABlockEndingOnAHardReturnTakesTheWholeParagraphEnd)
{
    DoorFixture fixture;
    fixture.set_text("|one\r\ntwo");
    in_block_menu(fixture, {"c\r" + end + "\r", "p" + down + end + "\r"});
    EXPECT_EQ(fixture.door.clipboard.bytes, "one\r\n");
    EXPECT_EQ(fixture.marked_text(), "one\r\ntwo|one\r\n\n");
}

TEST(BlockCommand, ABlockToTheEndOfTheTextLeavesItsFinalByte)
{
    DoorFixture fixture;
    fixture.set_text("ab |cd");
    in_block_menu(fixture, {"t\r" + end + "\r"});
    EXPECT_EQ(fixture.door.clipboard.bytes, "cd");
    EXPECT_EQ(fixture.marked_text(), "ab |\n");
}

TEST(BlockCommand, TheEndIsNeverMarkedBeforeTheStart)
{
    DoorFixture fixture;
    fixture.set_text("one\r\ntw|o three");
    // Left, Up, Home and PgUp at the start do not pass it.
    in_block_menu(fixture, {"c\r" + left + up + home + page_up + "\r"});
    EXPECT_EQ(fixture.door.clipboard.bytes, "o");
}

TEST(BlockCommand, PageUpFromBelowTheScreenStopsAtTheStart)
{
    // The start line leaves the screen with PgDn; the cursor comes back above it to line 22,
    // and PgUp then moves a page up, which would put it on line 1, before the start.
    DoorFixture fixture;
    fixture.set_text(numbered_lines(15) + "|" + numbered_lines(60).substr(numbered_lines(15).size()),
                     0);
    in_block_menu(fixture, {"c\r" + page_down + repeat(up, 14) + page_up + repeat(right, 3) + "\r"});
    EXPECT_EQ(fixture.door.clipboard.bytes, "line");
}

TEST(BlockCommand, TheStartMarkerIsShownWhileTheEndIsMarked)
{
    DoorFixture fixture;
    fixture.set_text("one |two");
    fixture.type({keys::ctrl('B'), "c\r"}); // the caller hangs up while the end is marked
    EXPECT_EQ(fixture.scripted.attribute_at(3, 5), fixture.door.settings.normal_menu_colour);
    EXPECT_EQ(fixture.scripted.character_at(3, 5), 't');
    EXPECT_EQ(fixture.scripted.attribute_at(3, 6), fixture.door.settings.main_text_colour);
    EXPECT_EQ(fixture.row_text(2).substr(0, 45),
              " Position cursor to end of block and press <E");
}

TEST(BlockCommand, CtrlQAbandonsTheMarkingAndThePasteWithoutAChange)
{
    DoorFixture fixture;
    fixture.set_text("one |two");
    in_block_menu(fixture, {"c\r" + right + keys::ctrl('Q'), "t" + keys::ctrl('Q')});
    EXPECT_FALSE(fixture.door.clipboard.present);
    EXPECT_EQ(fixture.marked_text(), "one t|wo\n");
    // The fixture has checked that the start marker was taken off the screen.
}

TEST(BlockCommand, PasteWithAnEmptyClipboardSaysSo)
{
    DoorFixture fixture;
    fixture.set_text("one |two");
    fixture.scripted.feed(keys::ctrl('B'));
    fixture.scripted.feed("p");
    fixture.idle(5500);
    fixture.scripted.feed("\x1b");
    fixture.run();
    EXPECT_TRUE(was_sent(fixture, " Paste buffer is empty, use "));
    EXPECT_TRUE(was_sent(fixture, " before attempting to paste."));
    EXPECT_EQ(fixture.marked_text(), "one |two\n");
}

TEST(BlockCommand, APasteBeyondTheLineLimitIsRefusedAndSaysSo)
{
    DoorFixture fixture(DoorFixtureOptions{.max_lines = 3});
    fixture.set_text("|a\r\nb\r\nc");
    in_block_menu(fixture, {"c\r" + end + "\r", "p\r"});
    EXPECT_EQ(fixture.door.clipboard.bytes, "a\r\n");
    EXPECT_TRUE(was_sent(fixture, "\x07"));
    EXPECT_TRUE(was_sent(fixture, " The message is full: 1 line of the block was left out."));
    EXPECT_EQ(fixture.marked_text(), "a|\r\nb\r\nc\n");
}

TEST(BlockCommand, ACutAboveTheCursorKeepsItsLineAndTheWindowInsideTheText)
{
    DoorFixture fixture;
    // Window at line 19; the cut takes lines 19 to 39, leaving 19 lines above the window.
    fixture.set_text(numbered_lines(19) + "|" + numbered_lines(40).substr(numbered_lines(19).size()),
                     19);
    in_block_menu(fixture, {"t\r" + page_down + end + "\r"});
    EXPECT_EQ(fixture.marked_text(), numbered_lines(18) + "line 18|\r\n");
    EXPECT_EQ(fixture.door.cursor.top_line, 14);
    EXPECT_EQ(fixture.row_text(3), "line 14");
    EXPECT_EQ(fixture.row(25).substr(46, 9), "NL : 19  ");
}

// Each control key of the marking moves the cursor as the key it stands for. The paste point is
// chosen with them; Ctrl-Q then leaves the cursor where the key took it.
struct SynonymCase {
    const char* name;
    std::string control;
    std::string named;
};

void PrintTo(const SynonymCase& row, std::ostream* out) { *out << row.name; }

class MarkingSynonyms : public testing::TestWithParam<SynonymCase> {};

TEST_P(MarkingSynonyms, MoveAsTheirKey)
{
    const auto cursor_after = [](const std::string& key) {
        DoorFixture fixture;
        fixture.set_text(numbered_lines(30) + "li|ne 30\r\n" +
                             numbered_lines(60).substr(numbered_lines(31).size()),
                         20);
        fixture.door.clipboard = {"x", true};
        in_block_menu(fixture, {"p" + key + keys::ctrl('Q')});
        return std::pair<int, int>(fixture.door.cursor.line, fixture.door.cursor.column);
    };
    const std::pair<int, int> by_control = cursor_after(GetParam().control);
    EXPECT_EQ(by_control, cursor_after(GetParam().named));
    EXPECT_NE(by_control, std::make_pair(30, 3)); // the key moved the cursor
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, MarkingSynonyms,
    testing::Values(SynonymCase{"ctrl_u_up", keys::ctrl('U'), up},
                    SynonymCase{"ctrl_d_down", keys::ctrl('D'), down},
                    SynonymCase{"ctrl_l_left", keys::ctrl('L'), left},
                    SynonymCase{"ctrl_r_right", keys::ctrl('R'), right},
                    SynonymCase{"ctrl_z_page_up", keys::ctrl('Z'), page_up},
                    SynonymCase{"ctrl_x_page_down", keys::ctrl('X'), page_down},
                    SynonymCase{"ctrl_n_home", keys::ctrl('N'), home},
                    SynonymCase{"ctrl_t_end", keys::ctrl('T'), end}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(BlockCommand, ReleasingTheClipboardEmptiesIt)
{
    DoorFixture fixture;
    fixture.door.clipboard = {"kept", true};
    release_block_clipboard(fixture.door);
    EXPECT_FALSE(fixture.door.clipboard.present);
    EXPECT_TRUE(fixture.door.clipboard.bytes.empty());
}

} // namespace
