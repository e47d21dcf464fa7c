/*
 * Runs edit_line and idle_wait against a device that plays back a fixed list of keys and records
 * bells, waits and the last screen shown. The edit cases compare the result with both the buffer
 * and the row on screen, since the editor has to keep the two in step. A key list that runs out
 * ends the edit as stopped.
 */
#include "config/toolkit.h"

#include "config/tests/screen_text.h"
#include "config/tests/scripted_device.h"

#include <gtest/gtest.h>

namespace {

struct LineEdit {
    EditResult result;
    std::string text;
    int bells;
    std::string row; // the start of row 1 as shown
};

// The start text is taken by value: edit_line changes this copy, which is then returned as the
// edited text.
LineEdit run_edit(std::string start, size_t max_length, std::initializer_list<ScriptedKey> keys)
{
    ScriptedDevice device(keys);
    Toolkit toolkit(device);
    screen_clear(toolkit.screen);
    screen_goto(toolkit.screen, 1, 1);
    const EditResult result = edit_line(toolkit, start, max_length);
    return {result, start, device.bells, screen_row_text(toolkit.screen, 1).substr(0, 8)};
}

} // namespace

TEST(EditLine, TypingBackspaceAndLimits)
{
    // Rows are compared over eight bytes, so the blanks prove that erased and refused characters
    // left nothing behind. In the last case byte 0x82 is shown as a two-byte UTF-8 character,
    // hence five blanks after it instead of six. Left, a function key and code 3 ring one bell
    // each.
    const struct {
        const char* start;
        size_t max_length;
        std::initializer_list<ScriptedKey> keys;
        EditResult result;
        const char* text;
        int bells;
        const char* row;
    } cases[] = {
        {"", 4, {'1', '2', Key::enter}, EditResult::entered, "12", 0, "12      "},
        {"1234", 4, {'5', Key::enter}, EditResult::entered, "1234", 1, "1234    "},
        {"", 4, {Key::backspace, Key::enter}, EditResult::entered, "", 1, "        "},
        {"abc", 4, {Key::backspace, 'd', Key::enter}, EditResult::entered, "abd", 0, "abd     "},
        {"ab", 9, {Key::left, function_key(1), 3, Key::enter}, EditResult::entered, "ab", 3, "ab      "},
        {"a", 4, {0x82, Key::enter}, EditResult::entered, "a\x82", 0, "a\u00E9     "},
    };
    for (const auto& c : cases) {
        const LineEdit edit = run_edit(c.start, c.max_length, c.keys);
        EXPECT_EQ(edit.result, c.result) << c.start;
        EXPECT_EQ(edit.text, c.text) << c.start;
        EXPECT_EQ(edit.bells, c.bells) << c.start;
        EXPECT_EQ(edit.row, c.row) << c.start;
    }
}

TEST(EditLine, EscapeCancels)
{
    // With "12345" the limit of 5 is already reached, so the x is refused and Escape must still
    // cancel.
    for (const char* start : {"", "\\", "12345"})
        EXPECT_EQ(run_edit(start, 5, {'x', Key::escape}).result, EditResult::cancelled) << start;
    EXPECT_EQ(run_edit("ab", 5, {'c'}).result, EditResult::stopped); // the keys ran out
}

TEST(EditLine, CursorShownWhileEditingAndHiddenAfter)
{
    ScriptedDevice device{'a', Key::enter};
    Toolkit toolkit(device);
    screen_clear(toolkit.screen);
    screen_cursor(toolkit.screen, CursorShape::hidden);
    screen_goto(toolkit.screen, 10, 12);
    std::string text = "xy";
    edit_line(toolkit, text, 5);
    // The last frame shown while waiting for Enter had the cursor after "xya".
    EXPECT_EQ(device.shown.cursor_shape, CursorShape::normal);
    // The edit starts at column 10, "xy" moves the cursor to 12 and the typed a to 13.
    EXPECT_EQ(device.shown.cursor_column, 13);
    EXPECT_EQ(device.shown.cursor_row, 12);
    // Hiding the cursor changes just the screen in memory; the device still holds the frame from
    // before Enter.
    EXPECT_EQ(toolkit.screen.cursor_shape, CursorShape::hidden);
}

TEST(IdleWait, IsLimitedTo30Seconds)
{
    ScriptedDevice device;
    Toolkit toolkit(device);
    idle_wait(toolkit, 50);
    idle_wait(toolkit, 65535);
    EXPECT_EQ(device.waits, (std::vector<uint32_t>{50, 30000}));
}
