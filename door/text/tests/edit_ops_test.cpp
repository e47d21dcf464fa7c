/*
 * Runs the editing operations on small texts and compares the text and cursor that come out with
 * those expected. Most behaviour sits in tables of rows, all fed through one parameterized test
 * that builds an editor, presses the keys and compares marked text. The single tests after them
 * look at what a marked text can't show: result fields, the bell, window lines and a released
 * store. In the marked texts a bar is the cursor, a lone LF a soft return, CR LF a hard return,
 * and {a*70} stands for seventy letters.
 */
#include "door/testing/text_fixture.h"
#include "door/testing/screen_check.h"
#include "door/testing/text_invariants.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One behaviour per row: the marked text before, the keys (see press in the fixture), the
// marked text after, and whether the last key was applied.
struct KeyCase {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits and underscores.
    const char* name;
    const char* before;
    const char* keys;
    // Goes through expand before the comparison. A refused key repeats the before text here, which
    // also proves that the refusal left no trace.
    const char* after;
    // A low limit puts the text at its last allowed line. Initialization goes by position, so a
    // row that only wants to set applied has to give a number here too, as the ones with 500 do.
    int max_lines = max_text_lines;
    bool applied = true;
};

// googletest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const KeyCase& row, std::ostream* out)
{
    *out << row.name;
}

class KeyTable : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, GivesTheTextAfter)
{
    const KeyCase& c = GetParam();
    Editor editor = make_editor(c.before, c.max_lines);
    // Stops the row when its starting text is already inconsistent, so that a mistake in a row is
    // not taken for a failure of the key.
    ASSERT_EQ(check_invariants(editor.text, editor.cursor), "");
    const EditResult result = press_keys(editor, expand(c.keys));
    EXPECT_EQ(marked_text(editor), expand(c.after));
    EXPECT_EQ(result.applied, c.applied);
}

// A line holds 78 bytes. 70 + 1 + 7 is exactly full, so the next letter is the 79th and the space
// at offset 70 turns into the soft return, with no byte added. Fixed spaces (\x02) are no break
// points: a tab after 76 bytes gives 81, and all five move down with the word. In the row that
// pushes words down, 37 + 1 + 40 is 78 again, and the CR after it may stand past the margin.
// "\xFF" is closed before "cd" because the hex escape would swallow those letters.
const KeyCase typing_cases[] = {
    {"typing_inserts", "a|c\n", "b", "ab|c\n"},
    {"typing_into_an_empty_text", "|\n", "Hi!", "Hi!|\n"},
    {"a_ctrl_a_code_is_two_characters", "|\n", "\x01R", "\x01R|\n"},
    {"tab_is_five_fixed_spaces", "a|b\n", "\t", "a{\x02*5}|b\n"},
    {"the_79th_character_takes_the_last_word_and_the_cursor", "{a*70} {b*7}|\n", "c",
     "{a*70}\n{b*7}c|\n"},
    {"the_cursor_follows_its_character_down", "{a*70} {b*3}|{b*4}\n", "c",
     "{a*70}\n{b*3}c|{b*4}\n"},
    {"the_cursor_stays_when_its_character_stays", "{a*3}|{a*4} {b*70}\n", "c",
     "{a*3}c|{a*4}\n{b*70}\n"},
    {"eighty_letters_give_78_and_2", "|\n", "{a*80}", "{a*78}\n{a*2}|\n"},
    {"a_space_at_the_margin_starts_an_empty_line", "{a*78}|\n", " b", "{a*78}\nb|\n"},
    {"the_wrapped_word_joins_the_next_line", "{a*70} {b*7}|\ncc\r\n", "c",
     "{a*70}\n{b*7}c| cc\r\n"},
    {"the_wrap_stops_at_a_hard_return", "{a*70} {b*7}|\r\ncc\r\n", "c",
     "{a*70}\n{b*7}c|\r\ncc\r\n"},
    {"a_moved_word_pushes_the_next_ones_down_the_paragraph",
     "{a*70} {b*7}|\n{c*40} {d*37}\n{e*40}\r\n", "c",
     "{a*70}\n{b*7}c| {c*40}\n{d*37} {e*40}\r\n"},
    // The wrap stops at the first soft return it keeps: the short lines after it stay apart, as
    // nothing changed them (a re-wrap to the end of the text would join them).
    {"the_wrap_stops_where_a_soft_return_stays", "{a*70} {b*7}|\n{c*70}\ndd\nee\n", "c",
     "{a*70}\n{b*7}c|\n{c*70}\ndd\nee\n"},
    {"a_tab_at_the_margin_wraps", "{a*70} {b*5}|\n", "\t", "{a*70}\n{b*5}{\x02*5}|\n"},
    {"overwrite_replaces_then_appends", "a|bc\n", "\x16xyz", "axyz|\n"},
    {"overwrite_tab_covers_five_positions", "a|bc\n", "\x16\t", "a{\x02*5}|\n"},
    {"overwrite_inserts_before_a_hard_return", "ab|\r\ncd\n", "\x16x", "abx|\r\ncd\n"},
    {"overwrite_inserts_before_a_line_break_mark", "ab|\xFF" "cd\n", "\x16x",
     "abx|\xFF" "cd\n"},
    {"overwrite_at_the_margin_wraps_too", "{a*70} {b*7}|\n", "\x16x", "{a*70}\n{b*7}x|\n"},
};

// Names each test after its row instead of its index, so a failure or a filter points at the
// behaviour.
INSTANTIATE_TEST_SUITE_P(Typing, KeyTable, testing::ValuesIn(typing_cases),
                         [](const auto& row) { return std::string(row.param.name); });

// Five full lines of 78 in a store of five.
constexpr const char* five_full = "{a*78}\r\n{a*78}\r\n{a*78}\r\n{a*78}\r\n{a*78}|\n";

// The numbers sit on either side of the margin: 74 + 5 is 79 and would need a line beyond the
// limit, 73 + 5 is 78 and fits. In the wrap rows the word that moves down has 8 letters: 8 + 1 +
// 70 is 79, which makes a third line, while 8 + 1 + 60 is 69 and joins the second.
const KeyCase limit_cases[] = {
    {"typing_on_the_last_allowed_line_at_78_is_refused", five_full, "x", five_full, 5, false},
    {"enter_at_the_line_limit_is_ignored", five_full, "\r", five_full, 5, false},
    {"a_tab_that_would_pass_78_on_the_last_line_is_refused", "a\r\n{a*74}|\n", "\t",
     "a\r\n{a*74}|\n", 2, false},
    {"a_tab_that_reaches_78_on_the_last_line_is_taken", "a\r\n{a*73}|\n", "\t",
     "a\r\n{a*73}{\x02*5}|\n", 2},
    {"a_tab_up_to_the_capacity_is_taken", "{a*70}|\n", "\t", "{a*70}{\x02*5}|\n", 1},
    // A wrap that would push the end of the text past the limit is refused, not cut off.
    {"a_wrap_that_would_drop_the_last_line_is_refused", "{a*70} {b*7}|\n{c*70} {d*7}\n", "x",
     "{a*70} {b*7}|\n{c*70} {d*7}\n", 2, false},
    {"a_wrap_that_fits_below_the_limit_is_taken", "{a*70} {b*7}|\n{c*60}\n", "x",
     "{a*70}\n{b*7}x| {c*60}\n", 2},
};

INSTANTIATE_TEST_SUITE_P(Limits, KeyTable, testing::ValuesIn(limit_cases),
                         [](const auto& row) { return std::string(row.param.name); });

// Centring puts in half of the free columns: (78 - 10) / 2 is 34. Pressed again, the line counts
// as 44 long, so (78 - 44) / 2 adds 17, and 51 stand in front. Justifying right puts in all of
// them, 78 - 10 = 68, and on a full line none.
const KeyCase line_cases[] = {
    {"enter_at_the_end_of_a_line_does_not_reflow", "abc|\ndef\n", "\r", "abc\r\n|\ndef\n"},
    {"enter_mid_paragraph_rewraps_the_rest", "{a*40} {b*20}|{b*10} {c*5}\n{d*30}\n", "\r",
     "{a*40} {b*20}\r\n|{b*10} {c*5} {d*30}\n"},
    {"enter_before_the_last_character_does_not_reflow", "ab|c\nde\n", "\r", "ab\r\n|c\nde\n"},
    {"enter_at_the_start_moves_the_line_down", "|abc\n", "\r", "\r\n|abc\n"},
    {"ctrl_j_opens_an_empty_line_at_the_cursor_line", "x\nab|c\n", "\n", "x\n|\r\nabc\n"},
    {"ctrl_y_removes_a_line", "ab\nc|d\nef\n", "\x19", "ab\n|ef\n"},
    {"ctrl_y_empties_the_last_line", "ab\r\ncd|\r\n", "\x19", "ab\r\n|\n"},
    {"ctrl_y_on_the_only_line", "a|bc\n", "\x19", "|\n"},
    {"ctrl_c_centres_ten_characters_with_34_fixed_spaces", "{a*10}|\n", "\x03",
     "{\x02*34}{a*10}|\n"},
    {"ctrl_c_keeps_earlier_fixed_spaces", "{a*10}|\n", "\x03\x03", "{\x02*51}{a*10}|\n"},
    {"ctrl_t_right_justifies_with_68", "{a*10}|\n", "\x14", "{\x02*68}{a*10}|\n"},
    {"ctrl_t_on_a_full_line_only_moves_the_cursor", "|{a*78}\n", "\x14", "{a*78}|\n"},
    {"centring_without_80_bytes_of_room_is_refused", "ab|\n", "\x03", "ab|\n", 1, false},
};

INSTANTIATE_TEST_SUITE_P(Lines, KeyTable, testing::ValuesIn(line_cases),
                         [](const auto& row) { return std::string(row.param.name); });

// A joined run of 40 + 40 letters gets its break after the 78th, leaving two for the next line.
// When a word comes up, 70 + 1 + 2 + 1 + 4 is exactly 78, so the space after it becomes the break.
// The pair of joins near the limit gives three lines in both cases; the one with a limit of three
// is refused all the same, so counting the resulting lines does not explain it. A backspace that
// would make 75 + 5 = 80 only moves the cursor.
const KeyCase delete_cases[] = {
    {"delete_removes_the_character", "a|bc\n", "\x7f", "a|c\n"},
    {"delete_on_a_cr_removes_the_hard_return", "ab|\r\ncd\n", "\x7f", "ab|cd\n"},
    {"delete_at_the_end_of_the_last_line_does_nothing", "ab|\n", "\x7f", "ab|\n", 500, false},
    {"delete_on_a_line_break_mark_does_nothing", "ab|\xFF" "cd\n", "\x7f", "ab|\xFF" "cd\n", 500,
     false},
    {"delete_joins_a_soft_return", "ab|\ncd\n", "\x7f", "ab|cd\n"},
    {"a_join_rewraps_what_no_longer_fits", "{a*70}|\n{b*5} {c*5}\n", "\x7f",
     "{a*70}|{b*5}\n{c*5}\n"},
    {"a_joined_word_longer_than_a_line_is_broken", "x {a*40}|\n{b*40} y\n", "\x7f",
     "x\n{a*40}|{b*38}\n{b*2} y\n"},
    {"the_next_word_comes_up_after_a_delete", "{a*70} {b*3}|\n{c*4} d\n", "\b",
     "{a*70} {b*2}| {c*4}\nd\n"},
    // Joining the line before the last allowed one: refused when neither word would fit.
    {"a_join_before_the_last_allowed_line_is_refused", "x\r\n{a*75}|\n{b*10} {c*60}\n", "\x7f",
     "x\r\n{a*75}|\n{b*10} {c*60}\n", 3, false},
    {"the_same_join_further_from_the_limit_is_taken", "x\r\n{a*75}|\n{b*10} {c*60}\n", "\x7f",
     "x\r\n{a*75}|{b*3}\n{b*7} {c*60}\n", 10},
    {"backspace_removes_the_character_before", "ab|c\n", "\b", "a|c\n"},
    {"backspace_at_the_start_of_the_text_does_nothing", "|abc\n", "\b", "|abc\n", 500, false},
    {"backspace_after_a_hard_return_joins_and_rewraps", "{a*10}\r\n|{b*5} {c*70}\n", "\b",
     "{a*10}|{b*5}\n{c*70}\n"},
    {"backspace_without_room_moves_to_the_line_end", "{a*75}\r\n|{b*5}\n", "\b",
     "{a*75}|\r\n{b*5}\n"},
    {"backspace_removes_a_line_break_mark", "{a*10}\xFF|{b*5}\n", "\b", "{a*10}|{b*5}\n"},
    {"backspace_before_a_hard_return_does_not_reflow", "{a*70} {b*3}|\r\n{c*4}\n", "\b",
     "{a*70} {b*2}|\r\n{c*4}\n"},
};

INSTANTIATE_TEST_SUITE_P(Deleting, KeyTable, testing::ValuesIn(delete_cases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(EditOps, TheMainLoopFiltersKeysButTypingRefusesTheRestToo)
{
    // Among these are values that mean something inside a text, such as 2 (a fixed space), 13 and
    // 255 (the line break mark), and values outside a byte: 256 would be cut to 0, a NUL that ends
    // the text.
    for (const int key : {0, 2, 8, 13, 27, 141, 255, 256, -72}) {
        Editor editor = make_editor("ab|\n");
        EXPECT_FALSE(type_key(editor.text, editor.cursor, key).applied) << key;
        EXPECT_EQ(marked_text(editor), "ab|\n");
    }
}

TEST(EditOps, FiveFullLinesRingTheBellOnlyForCtrlJ)
{
    // Both keys are refused for want of a line, but only the second asks for the bell; callers
    // can't derive the bell from applied.
    Editor editor = make_editor(five_full, 5);
    const EditResult typed = press(editor, 'x');
    EXPECT_FALSE(typed.applied);
    EXPECT_FALSE(typed.bell);
    const EditResult opened = press(editor, '\n');
    EXPECT_FALSE(opened.applied);
    EXPECT_TRUE(opened.bell);
    EXPECT_EQ(marked_text(editor), expand(five_full));
}

TEST(EditOps, MacrosInsertAndWrapLikeTyping)
{
    Editor editor = make_editor("ab|cd\n");
    EditResult result = insert_macro(editor.text, editor.cursor, "XYZ");
    EXPECT_EQ(marked_text(editor), "abXYZ|cd\n");
    EXPECT_EQ(result.inserted, 3);
    EXPECT_FALSE(result.wrapped);

    // 76 bytes and 3 more make 79, so the word moves down. The break replaces a space, which is
    // why inserted would stay at 3 with a wrap as well.
    editor = make_editor(expand("{a*70} {b*5}|\n"));
    result = insert_macro(editor.text, editor.cursor, "XYZ");
    EXPECT_EQ(marked_text(editor), expand("{a*70}\n{b*5}XYZ|\n"));
    EXPECT_TRUE(result.wrapped);
    EXPECT_EQ(result.line_delta, 1);
    EXPECT_EQ(check_invariants(editor.text, editor.cursor), "");
}

TEST(EditOps, AMacroThatWouldOverfillTheLastLineIsRefused)
{
    Editor editor = make_editor("a\r\n{a*70}|\n", 2);
    EXPECT_FALSE(insert_macro(editor.text, editor.cursor, "123456789").applied);
    EXPECT_TRUE(insert_macro(editor.text, editor.cursor, "12345678").applied);
    EXPECT_EQ(marked_text(editor), expand("a\r\n{a*70}12345678|\n"));
    EXPECT_EQ(check_invariants(editor.text, editor.cursor), "");
}

TEST(EditOps, AMacroDropsNulBytesAndCountsTheLinesOfItsReturns)
{
    Editor editor = make_editor("ab|cd\n");
    // The length is given because a view made from the literal alone would end at the NUL, after
    // the x.
    insert_macro(editor.text, editor.cursor, std::string_view("x\0y\r\nz", 6));
    EXPECT_EQ(marked_text(editor), "abxy\r\nz|cd\n");
    EXPECT_EQ(editor.cursor.line, 1);
    EXPECT_EQ(check_invariants(editor.text, editor.cursor), "");
    // A CR alone ends the line as a hard return.
    const EditResult result = insert_macro(editor.text, editor.cursor, "1\r2");
    EXPECT_EQ(marked_text(editor), "abxy\r\nz1\r\n2|cd\n");
    // Three bytes of the macro and the LF that completes its CR.
    EXPECT_EQ(result.inserted, 4);
    EXPECT_EQ(check_invariants(editor.text, editor.cursor), "");
}

TEST(EditOps, ResultsTellTheLoopWhatChanged)
{
    Editor editor = make_editor("{a*70} {b*7}|\n");
    EditResult result = press(editor, 'c');
    EXPECT_TRUE(result.wrapped);
    EXPECT_EQ(result.line_delta, 1);
    EXPECT_EQ(result.inserted, 1);
    EXPECT_EQ(result.first_line, 0);
    // Lines count from 0 and columns from 1: the letter went in at offset 78 of the first line.
    EXPECT_EQ(result.first_column, 79);

    editor = make_editor("ab|c\n");
    editor.text.set_insert_mode(false);
    result = press(editor, 'x');
    EXPECT_EQ(result.inserted, 0); // written over the c
    EXPECT_FALSE(result.wrapped);

    editor = make_editor("{a*10}\r\n|{b*5}\n");
    result = press(editor, '\b');
    EXPECT_EQ(result.first_line, 0);
    // The change begins where the hard return stood, after ten letters on the line above, and not
    // where the cursor was.
    EXPECT_EQ(result.first_column, 11);
    EXPECT_EQ(result.line_delta, -1);

    editor = make_editor("{a*75}\r\n|{b*5}\n");
    result = press(editor, '\b');
    // The cursor moved to the end of the line above, so the key counts as applied although no byte
    // changed.
    EXPECT_TRUE(result.applied);
    EXPECT_FALSE(result.text_changed);

    editor = make_editor("{a*10}|\n");
    result = press(editor, '\x03');
    EXPECT_EQ(result.inserted, 34);
    EXPECT_EQ(result.first_column, 1);
}

TEST(EditOps, RemovingASlashCommandLeavesTheLineEnd)
{
    Editor editor = make_editor("ab\r\n/abt|\r\ncd\n");
    remove_slash_command(editor.text, editor.cursor);
    EXPECT_EQ(marked_text(editor), "ab\r\n|\r\ncd\n");
    EXPECT_EQ(check_invariants(editor.text, editor.cursor), "");
}

TEST(EditOps, CtrlYLowersTheBottomLineOfTheWindow)
{
    Editor editor = make_editor("a\nb\nc|\n");
    // The window fields are set by hand: three lines end at index 2, and after the removal the
    // last index is 1, which the bottom line must not pass.
    editor.cursor.bottom_line = 2;
    editor.cursor.line = 1;
    editor.cursor.column = 1;
    press(editor, '\x19');
    EXPECT_EQ(editor.cursor.bottom_line, 1);
    EXPECT_EQ(marked_text(editor), "a\n|c\n");
    EXPECT_EQ(check_invariants(editor.text, editor.cursor), "");
}

TEST(EditOps, ABackspaceJoinAboveTheWindowLeavesTheScrollToTheLoop)
{
    Editor editor = make_editor("a\r\nb\r\n|c\n");
    editor.cursor.top_line = 2;
    press(editor, '\b');
    EXPECT_EQ(editor.cursor.line, 1);
    EXPECT_EQ(editor.cursor.top_line, 2);
    EXPECT_EQ(check_invariants(editor.text, editor.cursor), "");
    EXPECT_NE(check_window(editor.text, editor.cursor, 25), "");
}

TEST(EditOps, OperationsRefuseAReleasedStore)
{
    Editor editor = make_editor("abc|\n");
    // From here on the store is not allocated, and each operation has to report a refusal instead
    // of touching the buffer. The invariant check reports such a store as well.
    release_text(editor.text);
    EXPECT_FALSE(press(editor, 'x').applied);
    EXPECT_FALSE(press(editor, '\r').applied);
    EXPECT_FALSE(press(editor, '\x7f').applied);
    EXPECT_FALSE(insert_macro(editor.text, editor.cursor, "x").applied);
    EXPECT_FALSE(insert_bytes(editor.text, 0, 0, "x"));
    EXPECT_NE(check_invariants(editor.text, editor.cursor), "");
}

} // namespace
