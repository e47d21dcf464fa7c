// The editing screen's fixed lines, the line renderer, the clock, the line input, the pause prompt
// and the Ctrl-A codes, read back from the kit's 80 x 25 screen model.
#include "door/screen/screen.h"

#include "door/testing/door_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

// Byte 196 goes through a cast because it does not fit a signed char as a plain number; the screen
// rows are compared byte by byte as char.
std::string rule(int count)
{
    return std::string(static_cast<size_t>(count), static_cast<char>(196));
}

// row() gives all 80 columns, while row_text() comes without the blanks at the end; an expected
// text needs this filling only when it is compared with row().
std::string padded(std::string text)
{
    text.resize(80, ' ');
    return text;
}

// Columns count from 1 and string offsets from 0: the C of CTRL/ has offset 18 in the expected
// text and so column 19. A bold letter need not begin its word, as the k in column 52 shows.
TEST(ScreenLayout, TitleLineNamesTheCommandsWithBoldHotKeys)
{
    DoorFixture fixture;
    draw_title_line(fixture.door);
    EXPECT_EQ(fixture.row(1),
              padded(" Scrivlet v3.05 * CTRL/File  Block  Search  SpellChk  View  Graphics  Help"));
    EXPECT_EQ(fixture.scripted.attribute_at(1, 2), normal_colour);
    EXPECT_EQ(fixture.scripted.attribute_at(1, 19), bold_colour); // C of CTRL/
    EXPECT_EQ(fixture.scripted.attribute_at(1, 24), bold_colour); // F
    EXPECT_EQ(fixture.scripted.attribute_at(1, 25), normal_colour);
    EXPECT_EQ(fixture.scripted.attribute_at(1, 52), bold_colour); // k of SpellChk
    EXPECT_EQ(fixture.scripted.attribute_at(1, 80),
              normal_colour); // the row is cleared in the menu colour
}

// Both texts are longer than 30, so the cut shows on each. The label fills columns 1-9, the
// subject 10-39, three blanks follow, and the T of To lands in column 43; a change of the limit or
// of a label moves that last number.
TEST(ScreenLayout, HeaderCutsSubjectAndAddresseeAtThirtyCharacters)
{
    DoorFixture fixture;
    fixture.door.header.subject = std::string(40, 's');
    fixture.door.header.to = std::string(35, 't');
    draw_prompt_header(fixture.door);
    EXPECT_EQ(fixture.row_text(2),
              " Title : " + std::string(30, 's') + "   To : " + std::string(30, 't'));
    EXPECT_EQ(fixture.scripted.attribute_at(2, 2), bold_colour);
    EXPECT_EQ(fixture.scripted.attribute_at(2, 10), normal_colour);
    EXPECT_EQ(fixture.scripted.attribute_at(2, 43), bold_colour); // T of To
}

// With header_present false, row 2 holds a fixed sentence in place of the subject and addressee,
// with its first letter, in column 2, bold.
TEST(ScreenLayout, HeaderWithoutMessageInformation)
{
    DoorFixture fixture({.header_present = false});
    draw_prompt_header(fixture.door);
    EXPECT_EQ(fixture.row_text(2), " Write/edit message text.");
    EXPECT_EQ(fixture.scripted.attribute_at(2, 2), bold_colour);
}

// The rules take 4 + 6 + 7 + 6 + 4 = 27 columns and the labels 13 + 13 + 14 + 13 = 53, together
// 80. A label that changes length needs a rule beside it changed by as much. The size is asserted
// first, so that a slip in this sum stops the test before the row is compared.
TEST(ScreenLayout, KeyHelpLineFillsExactlyEightyColumns)
{
    DoorFixture fixture;
    draw_bottom_lines(fixture.door);
    const std::string expected = rule(4) + " CTRL+O=Save " + rule(6) + " CTRL+Q=Quit " + rule(7) +
                                 " CTRL+U=Quote " + rule(6) + " CTRL+P=Help " + rule(4);
    ASSERT_EQ(expected.size(), 80u);
    EXPECT_EQ(fixture.row(24), expected);
    EXPECT_EQ(fixture.scripted.attribute_at(24, 1), normal_colour);
    EXPECT_EQ(fixture.scripted.attribute_at(24, 6), bold_colour);
    EXPECT_EQ(fixture.scripted.attribute_at(24, 80), normal_colour);
}

// The substr offsets are one less than the attribute columns: ML starts at offset 34, which is
// column 35. NL is 3 because the last line counts without a hard return after it. Labels and the
// insert mode are bold, the values after them and the clock are not.
TEST(ScreenLayout, StatusLineColumns)
{
    DoorFixture fixture;
    fixture.set_text("one\r\ntwo\r\nthree");
    fixture.door.text.set_insert_mode(false);
    draw_bottom_lines(fixture.door);
    const std::string row = fixture.row(25);
    EXPECT_EQ(row.substr(0, 34), std::string(34, ' '));
    EXPECT_EQ(row.substr(34, 8), "ML : 500");
    EXPECT_EQ(row.substr(46, 6), "NL : 3");
    EXPECT_EQ(row.substr(56, 3), "OVR");
    EXPECT_EQ(row.substr(62, 16), "24-Dec25  10:00a");
    EXPECT_EQ(fixture.scripted.attribute_at(25, 35), bold_colour);
    EXPECT_EQ(fixture.scripted.attribute_at(25, 40), normal_colour);
    EXPECT_EQ(fixture.scripted.attribute_at(25, 57), bold_colour);
    EXPECT_EQ(fixture.scripted.attribute_at(25, 63), normal_colour);
    // The later count update leaves two blanks behind it for a shrinking number.
    fixture.set_text("a");
    // Only the count is drawn here, over the 3 from before. The eight characters compared are the
    // six of the text and the two blanks, enough to wipe what a drop from 100 to 1 would leave.
    draw_line_count(fixture.door);
    EXPECT_EQ(fixture.row(25).substr(46, 8), "NL : 1  ");
}

// A caret takes no column itself, so (^Y/^n) fills five columns, not seven. Bold lasts for one
// character: Y in column 2 and n in column 4 have it, and the slash and the brackets go back to
// the normal colour.
TEST(ScreenLayout, HotKeyTextDropsCaretsAndBoldsTheNextCharacter)
{
    DoorFixture fixture;
    kit_set_cursor(fixture.door.kit, 2, 1);
    draw_hotkey_text(fixture.door, "(^Y/^n)", normal_colour, bold_colour);
    EXPECT_EQ(fixture.row_text(2), "(Y/n)");
    const uint8_t expected[] = {normal_colour, bold_colour, normal_colour, bold_colour,
                                normal_colour};
    for (int column = 1; column <= 5; ++column)
        EXPECT_EQ(fixture.scripted.attribute_at(2, column), expected[column - 1]) << column;
}

// The text area: rows 3-23 of a 25-row screen.
struct QuoteCase {
    const char* line;
    // Counted from 1, as attribute_at counts.
    int column;
    uint8_t attribute;
};

// Colour 14 runs up to the last mark and 11 follows it: in "AB> > x" the second mark, in column 5,
// is still 14 and the x in column 7 is 11. Three characters before the mark still make a quote;
// six do not, and that line stays in main_colour throughout.
TEST(LineRenderer, QuoteLinesAreColouredUpToTheirLastMark)
{
    const QuoteCase cases[] = {
        {"> hello", 1, 14},
        {"> hello", 3, 11},
        {"AB> > x", 5, 14},
        {"AB> > x", 7, 11},
        {"abc> x", 4, 14},
        {"abc> x", 6, 11},
        {"abcdef> x", 1, main_colour},
        {"abcdef> x", 9, main_colour},
    };
    for (const QuoteCase& c : cases) {
        DoorFixture fixture;
        fixture.set_text(c.line);
        redraw_lines(fixture.door, 0, 0);
        EXPECT_EQ(fixture.row_text(3), c.line);
        EXPECT_EQ(fixture.scripted.attribute_at(3, c.column), c.attribute)
            << c.line << " column " << c.column;
    }
}

// The 3 is an offset into the line: drawing begins with the e of hello, which belongs in column 4,
// where the cursor was put. The mark is not drawn, yet it must still be looked at, or the e would
// come out in main_colour. Columns 1-3 stay blank because nothing touches them, and main_colour is
// in force again afterwards.
TEST(LineRenderer, QuoteColoursDoNotDependOnWhereDrawingStarts)
{
    DoorFixture fixture;
    fixture.set_text("> hello");
    kit_set_cursor(fixture.door.kit, 3, 4);
    kit_set_attribute(fixture.door.kit, main_colour);
    draw_line(fixture.door, 3);
    EXPECT_EQ(fixture.row_text(3), "   ello");
    EXPECT_EQ(fixture.scripted.attribute_at(3, 4), 11);
    EXPECT_EQ(fixture.door.kit.door_control.current_attribute, main_colour);
}

// The tab shows as byte 250 and byte 2 as a blank, one column each. Byte 255 shows as 250 too and
// ends its line, so "rest" is on row 4. The literals are split because a hex escape takes in every
// hex digit after it: "\x02c" would be read as a single character.
TEST(LineRenderer, ControlsAndBreakMarksShowAsByte250)
{
    DoorFixture fixture;
    fixture.set_text(std::string("a\tb\x02"
                                 "c") +
                     "\xff"
                     "rest\r\nnext");
    redraw_lines(fixture.door, 0, 2);
    EXPECT_EQ(fixture.row_text(3), std::string("a\xfa"
                                               "b c\xfa"));
    EXPECT_EQ(fixture.row_text(4), "rest");
    EXPECT_EQ(fixture.row_text(5), "next");

    // On a quote line too: nothing is dropped, so the quoted text stays in the cursor's columns.
    DoorFixture quote;
    quote.set_text(std::string("> a\tb\x02"
                               "c"));
    redraw_lines(quote.door, 0, 0);
    EXPECT_EQ(quote.row_text(3), std::string("> a\xfa"
                                             "b c"));
    // Column 4 holds the tab's byte 250 and column 7 the c after the blank; both lie past the
    // quote mark and so have the text colour 11.
    EXPECT_EQ(quote.scripted.attribute_at(3, 4), 11);
    EXPECT_EQ(quote.scripted.attribute_at(3, 7), 11);
}

TEST(LineRenderer, RedrawBlanksTheRowsBelowAndPlacesTheCursor)
{
    DoorFixture fixture;
    for (int row = 3; row <= 23; ++row) {
        kit_set_cursor(fixture.door.kit, row, 1);
        kit_put_string(fixture.door.kit, "old");
    }
    fixture.set_text("one\r\ntw|o");
    redraw_lines(fixture.door, 0, 1);
    EXPECT_EQ(fixture.row_text(3), "one");
    EXPECT_EQ(fixture.row_text(4), "two");
    for (int row = 5; row <= 23; ++row)
        EXPECT_EQ(fixture.row_text(row), "") << row;
    EXPECT_EQ(fixture.scripted.cursor_row(), 4);
    EXPECT_EQ(fixture.scripted.cursor_column(), 3);
}

// Here the codes act and take no column: x is in column 5 and the p of plain in 6. The r code
// turns attribute 7 into 4 and the n code brings 7 back. Byte 2 still shows as a blank, as in the
// plain display.
TEST(LineRenderer, InterpretedDisplayAppliesCtrlACodes)
{
    DoorFixture fixture;
    fixture.set_text("\x01r"
                     "red\x02"
                     "x\x01"
                     "nplain\xff"
                     "after");
    kit_set_cursor(fixture.door.kit, 5, 1);
    kit_set_attribute(fixture.door.kit, 7);
    draw_line(fixture.door, 0, LineDisplay::interpreted);
    EXPECT_EQ(fixture.row_text(5), "red xplain"); // the break mark ends the line unseen
    EXPECT_EQ(fixture.scripted.attribute_at(5, 1), 4);
    EXPECT_EQ(fixture.scripted.attribute_at(5, 6), 7);
}

// The distance is sent as given, even 80 to the left from near column 20, where the terminal
// itself stops at the margin. A distance of 0 must send nothing, since terminals take a 0 in this
// sequence as 1 and would move the cursor.
TEST(MoveCursor, RelativeSequences)
{
    DoorFixture fixture;
    kit_set_cursor(fixture.door.kit, 10, 20);
    kit_put_char(fixture.door.kit, 'x');
    fixture.scripted.clear_sent();
    move_cursor(fixture.door, CursorDirection::up, 3);
    move_cursor(fixture.door, CursorDirection::down, 1);
    move_cursor(fixture.door, CursorDirection::left, 80);
    move_cursor(fixture.door, CursorDirection::right, 12);
    move_cursor(fixture.door, CursorDirection::right, 0);
    EXPECT_EQ(fixture.scripted.sent(), "\x1b[3A\x1b[1B\x1b[80D\x1b[12C");
}

// Puts the door's clock in the test's hands: wall_clock returns now, at() sets it, and
// update_clock then sees that time. The function holds a pointer to this object, which is sound
// because the door is part of the fixture held here and does not outlive it.
class ClockTest : public ::testing::Test
{
  protected:
    ClockTest()
    {
        fixture.door.wall_clock = [this] { return now; };
    }
    // 2025-12-24 10:00:00 UTC plus seconds.
    void at(long seconds) { now = 1766570400 + seconds; }
    std::string clock_text() const { return fixture.row(25).substr(62, 16); }
    // Gives the bytes that one partial update sends and keeps its result in drew. Clearing first
    // leaves out what earlier updates sent.
    std::string sent_by_update()
    {
        fixture.scripted.clear_sent();
        drew = update_clock(fixture.door);
        return fixture.scripted.sent();
    }

    DoorFixture fixture;
    std::time_t now = 1766570400;
    // Set by sent_by_update() only; a direct call of update_clock leaves it as it was.
    bool drew = false;
};

TEST_F(ClockTest, FullClockThenOnlyWhatChanged)
{
    at(-3600 + 5 * 60); // 09:05
    EXPECT_TRUE(update_clock(fixture.door, ClockUpdate::full));
    EXPECT_EQ(clock_text(), "24-Dec25   9:05a");

    // Nothing has changed since the full update at 9:05, so a second one sends no bytes and
    // returns false.
    EXPECT_EQ(sent_by_update(), "");
    EXPECT_FALSE(drew);

    at(-3600 + 7 * 60); // 09:07: only the minute (of which the kit sends the digit that changed)
    const std::string minute = sent_by_update();
    EXPECT_TRUE(drew);
    EXPECT_NE(minute.find("7"), std::string::npos);
    EXPECT_EQ(minute.find(":"), std::string::npos);
    EXPECT_EQ(minute.find("0"), std::string::npos);
    EXPECT_EQ(clock_text(), "24-Dec25   9:07a");

    // A morning hour below ten has a blank in front, an afternoon one a zero: 9:07a becomes
    // 01:00p. The date stays out of what is sent.
    at(3 * 3600); // 13:00: the time part, two-digit hour
    const std::string hour = sent_by_update();
    EXPECT_EQ(hour.find("Dec"), std::string::npos);
    EXPECT_NE(hour.find("01:00p"), std::string::npos);
    EXPECT_EQ(clock_text(), "24-Dec25  01:00p");

    at(14 * 3600 + 5 * 60); // 00:05 the next day: the whole clock, 12 for hour 0
    const std::string day = sent_by_update();
    EXPECT_NE(day.find("5"), std::string::npos);
    // The day goes from 24 to 25 and the month stays. The kit sends only cells that differ, so Dec
    // is missing from the bytes although the clock's date has changed.
    EXPECT_EQ(day.find("Dec"), std::string::npos);
    EXPECT_EQ(clock_text(), "25-Dec25  12:05a");
}

// tm_mon counts from 0 and tm_year from 1900, so 0 is January and 105 is 2005, shown as 5. The
// blanks keep the date at eight characters, the width of 24-Dec25, so that the time after it keeps
// its columns.
TEST(ClockDate, SingleDigitDaysAndYearsArePaddedWithSpaces)
{
    std::tm time{};
    time.tm_mday = 3;
    time.tm_mon = 0;
    time.tm_year = 105; // 2005
    EXPECT_EQ(clock_date_text(time), " 3-Jan 5");
}

// The d is refused and the input goes on until Enter, which returns the three letters. They start
// in column 69, where the cursor stood at the call, hence the 68 blanks.
TEST(LineInput, MaximumThreeRefusesAFourthCharacterWithTheBell)
{
    DoorFixture fixture;
    fixture.scripted.feed("abcd\r");
    kit_set_cursor(fixture.door.kit, 2, 69);
    fixture.scripted.clear_sent();
    std::string buffer;
    EXPECT_EQ(line_input(fixture.door, buffer, 3), Key::enter);
    EXPECT_EQ(buffer, "abc");
    EXPECT_NE(fixture.scripted.sent().find('\x07'), std::string::npos);
    EXPECT_EQ(fixture.row_text(2), std::string(68, ' ') + "abc");
}

// The typing continues after the text already in the buffer: two backspaces remove "ab", the third
// finds nothing and rings, x is taken, byte 141 rings, y is taken. That makes "xy" and two bells.
TEST(LineInput, EditsTheTextItStartsWith)
{
    DoorFixture fixture;
    fixture.scripted.feed(std::string("\b\b\bx") + "\x8d"
                                                   "y\r");
    kit_set_cursor(fixture.door.kit, 2, 1);
    std::string buffer = "ab";
    fixture.scripted.clear_sent();
    EXPECT_EQ(line_input(fixture.door, buffer, 10), Key::enter);
    EXPECT_EQ(buffer, "xy");
    EXPECT_EQ(fixture.row_text(2), "xy");
    // Backspace on the empty text and byte 141 both ring.
    const std::string sent = fixture.scripted.sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), '\x07'), 2);
}

// A text to find or to put in takes the letters a message holds (é, ü, ½); a file name or a code
// stays ASCII. Byte 141 and 255 are no text characters either way.
TEST(LineInput, TextPromptsTakeTheMessagesLetters)
{
    for (const bool text : {true, false}) {
        DoorFixture fixture;
        fixture.scripted.feed("a\x82\x81\xAB\x8D\xFF" "b\r");
        std::string buffer;
        fixture.scripted.clear_sent();
        EXPECT_EQ(line_input(fixture.door, buffer, 10,
                             text ? LineInputCharacters::text : LineInputCharacters::ascii),
                  Key::enter);
        EXPECT_EQ(buffer, text ? "a\x82\x81\xAB" "b" : "ab");
        const std::string sent = fixture.scripted.sent();
        // Of the seven bytes before Enter, the text prompt refuses 8D and FF, which makes two
        // bells. The ASCII prompt refuses 82, 81 and AB as well, which makes five and leaves "ab".
        EXPECT_EQ(std::count(sent.begin(), sent.end(), '\x07'), text ? 2 : 5);
    }
}

// The end of the run gives the same answer as Esc and empties the buffer too, even one that held
// text at the call. A command that stops on Escape therefore needs no separate test for a caller
// who has gone.
TEST(LineInput, EscapeEmptiesAndSoDoesTheEndOfTheRun)
{
    DoorFixture fixture;
    fixture.scripted.feed("abc");
    fixture.scripted.feed("\x1b");
    std::string buffer;
    EXPECT_EQ(line_input(fixture.door, buffer, 10), Key::escape);
    EXPECT_EQ(buffer, "");
    buffer = "kept";
    EXPECT_EQ(line_input(fixture.door, buffer, 10), Key::escape); // the caller is gone
    EXPECT_EQ(buffer, "");
}

// With hit_a_key the x is used up and no key is returned; with continue_or_escape the caller of
// the function learns of Esc. The prompt is drawn in attribute 15, whatever is in force. With no
// input left the last call returns Escape as well, so a paged listing ends and does not wait for
// ever.
TEST(PausePrompt, ShowsErasesAndRestoresTheAttribute)
{
    DoorFixture fixture;
    fixture.scripted.feed("x");
    fixture.scripted.feed("\x1b");
    kit_set_cursor(fixture.door.kit, 10, 1);
    kit_set_attribute(fixture.door.kit, 0x1F);
    EXPECT_TRUE(pause_prompt(fixture.door, PauseMode::hit_a_key).is_none());
    EXPECT_EQ(fixture.row_text(10), "");
    EXPECT_EQ(fixture.door.kit.door_control.current_attribute, 0x1F);

    EXPECT_EQ(pause_prompt(fixture.door, PauseMode::continue_or_escape), Key::escape);
    EXPECT_EQ(fixture.row_text(10), "[Hit any key to continue; ESC to exit]"); // Esc leaves it
    EXPECT_EQ(fixture.scripted.attribute_at(10, 1), 15);
    EXPECT_EQ(pause_prompt(fixture.door, PauseMode::continue_or_escape), Key::escape); // the run has ended
}

struct ColourCase {
    uint8_t before;
    char code;
    uint8_t after;
};

// A letter changes the low three bits and keeps the rest: 0x1F with K gives 0x18, background 1 and
// the bright bit intact. A digit changes the background only: 0x8E with 7 gives 0xFE. Digits count
// in ANSI order, the attribute in PC order, so 1 gives background 4 and 4 gives 1. The underscore
// resets 0x1F to 0x07 but leaves 0x0F, which has no background. An unknown code, Z, changes
// nothing.
TEST(ApplyCtrlA, ColourCodesChangeTheCurrentAttribute)
{
    const ColourCase cases[] = {
        {0x1F, 'K', 0x18}, {0x1F, 'r', 0x1C}, {0x1F, 'G', 0x1A}, {0x10, 'y', 0x16},
        {0x1F, 'B', 0x19}, {0x1F, 'M', 0x1D}, {0x1F, 'C', 0x1B}, {0x10, 'W', 0x17},
        {0x17, 'h', 0x1F}, {0x07, 'I', 0x87}, {0x4E, 'N', 0x07}, {0x4E, '0', 0x0E},
        {0x0E, '1', 0x4E}, {0x0E, '2', 0x2E}, {0x0E, '3', 0x6E}, {0x0E, '4', 0x1E},
        {0x0E, '5', 0x5E}, {0x0E, '6', 0x3E}, {0x8E, '7', 0xFE}, {0x0F, '-', 0x07},
        {0x07, '-', 0x07}, {0x1F, '_', 0x07}, {0x0F, '_', 0x0F}, {0x1F, 'Z', 0x1F},
    };
    for (const ColourCase& c : cases) {
        // A new fixture for each case, so that no attribute carries over from the one before.
        DoorFixture fixture;
        kit_set_attribute(fixture.door.kit, c.before);
        apply_ctrl_a(fixture.door, static_cast<uint8_t>(c.code));
        EXPECT_EQ(fixture.door.kit.door_control.current_attribute, c.after) << c.code;
    }
}

// D writes the date on row 5, the two square brackets take the cursor to the start of row 6, and T
// writes the eight characters "10:00 am" there. Code 130 moves the cursor 3 columns to the right,
// 130 - 127, and L clears the screen.
TEST(ApplyCtrlA, ScreenCodesDateAndTime)
{
    DoorFixture fixture;
    kit_set_cursor(fixture.door.kit, 5, 1);
    for (char code : std::string("D[]T<A>"))
        apply_ctrl_a(fixture.door, static_cast<uint8_t>(code));
    EXPECT_EQ(fixture.row_text(5), "12/24/25");
    EXPECT_EQ(fixture.row_text(6).substr(0, 7), "10:00 a");
    EXPECT_EQ(fixture.row_text(6).size(), 8u); // "<" backed over the "m", "A" wrote byte 1 on it
    EXPECT_EQ(fixture.scripted.character_at(6, 8), 1);

    fixture.scripted.clear_sent();
    apply_ctrl_a(fixture.door, 130);
    EXPECT_EQ(fixture.scripted.sent(), "\x1b[3C");
    apply_ctrl_a(fixture.door, 'L');
    EXPECT_EQ(fixture.row_text(5), "");
}

TEST(ApplyCtrlA, PausesOnlyUnderSbbsnode)
{
    DoorFixture fixture;
    fixture.scripted.feed("k");
    // More quiet time than the 2600 ms that the three pauses below take together.
    fixture.idle(3000);
    const int64_t start = fixture.scripted.now_ms();
    apply_ctrl_a(fixture.door, '.');
    apply_ctrl_a(fixture.door, 'P'); // no prompt, no key read
    // The scripted clock has not moved, so neither code waited. The k is still unread, and the p
    // code at the end of the test needs it to finish its prompt.
    EXPECT_EQ(fixture.scripted.now_ms(), start);

    fixture.door.settings.sbbsnode_set = true;
    apply_ctrl_a(fixture.door, ',');
    apply_ctrl_a(fixture.door, ';');
    apply_ctrl_a(fixture.door, '.');
    EXPECT_EQ(fixture.scripted.now_ms() - start, 2600);
    kit_set_cursor(fixture.door.kit, 7, 1);
    fixture.scripted.clear_sent();
    apply_ctrl_a(fixture.door, 'p');
    EXPECT_NE(fixture.scripted.sent().find("[Hit a key]"), std::string::npos);
    EXPECT_EQ(fixture.row_text(7), ""); // shown, the key came, erased
}
} // namespace
