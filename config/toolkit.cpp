/*
 * Joins the screen in memory to the device. Drawing changes memory alone, so reading a key,
 * ringing the bell and waiting each show the screen first. edit_line loops over keys, and edit_key
 * changes buffer and screen together.
 */
#include "config/toolkit.h"

#include <algorithm>

namespace {

constexpr uint32_t longest_wait_ms = 30000;

// The buffer must not be empty. With "abc" from column 1, the position goes from 4 to 3, the blank
// moves it to 4, and the second backspace returns it to 3.
void erase_last(Toolkit& toolkit, std::string& buffer)
{
    buffer.pop_back();
    screen_put_char(toolkit.screen, Key::backspace.character);
    screen_put_char(toolkit.screen, ' ');
    screen_put_char(toolkit.screen, Key::backspace.character);
}

// One key of the line editor; false when the edit is over.
bool edit_key(Toolkit& toolkit, std::string& buffer, size_t max_length, Key key, EditResult& result)
{
    if (key == Key::enter) {
        result = EditResult::entered;
        return false;
    }
    if (key == Key::escape) {
        result = EditResult::cancelled;
        return false;
    }
    // Backspace on an empty buffer falls through to the bell, as its code is below 32.
    if (key == Key::backspace && !buffer.empty())
        erase_last(toolkit, buffer);
    else if (key.is_character() && key.character >= 32 && buffer.size() < max_length) {
        buffer.push_back(static_cast<char>(key.character));
        screen_put_char(toolkit.screen, key.character);
    } else
        screen_bell(toolkit);
    return true;
}

} // namespace

Key screen_read_key(Toolkit& toolkit)
{
    toolkit.device.show(toolkit.screen);
    return toolkit.device.read_key();
}

void screen_bell(Toolkit& toolkit)
{
    toolkit.device.show(toolkit.screen);
    toolkit.device.bell();
}

void idle_wait(Toolkit& toolkit, uint32_t milliseconds)
{
    toolkit.device.show(toolkit.screen);
    toolkit.device.sleep(std::min(milliseconds, longest_wait_ms));
}

EditResult edit_line(Toolkit& toolkit, std::string& buffer, size_t max_length)
{
    // A start text longer than max_length is kept whole; the limit only refuses further typing.
    screen_put_text(toolkit.screen, buffer);
    screen_cursor(toolkit.screen, CursorShape::normal);
    EditResult result = EditResult::stopped;
    for (;;) {
        const Key key = screen_read_key(toolkit);
        if (key == key_stop) {
            result = EditResult::stopped;
            break;
        }
        if (!edit_key(toolkit, buffer, max_length, key, result))
            break;
    }
    screen_cursor(toolkit.screen, CursorShape::hidden);
    return result;
}
