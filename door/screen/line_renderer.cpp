// The line renderer. A quote line (a ">" among the first five characters) is shown in two colours:
// the prefix up to and including the line's last ">" in yellow, the quoted text after it in light
// cyan. The split is taken from the whole line, not from where drawing starts, so a line redrawn
// from a middle position keeps the colours it has when drawn in full.
#include "door/screen/quote_shape.h"
#include "door/screen/screen.h"

#include <algorithm>
#include <string>

namespace
{
constexpr int quote_mark_window = 5;

bool ends_line(uint8_t byte)
{
    return byte == '\r' || byte == '\n' || byte == 0;
}
bool is_control(uint8_t byte)
{
    return byte < 32 || byte == 127;
}

uint32_t start_of_line_at(const TextStore& text, uint32_t position)
{
    while (position > 0) {
        const uint8_t before = text.buffer()[position - 1];
        if (before == '\n' || before == line_break_mark)
            break;
        --position;
    }
    return position;
}

// The editor display of bytes from..to (to excluded), and byte 250 for a break mark at to.
std::string shown_run(const TextStore& text, uint32_t from, uint32_t to)
{
    std::string shown;
    shown.reserve(to - from + 1);
    for (uint32_t i = from; i < to; ++i)
        shown += static_cast<char>(shown_byte(text.buffer()[i]));
    return shown;
}

uint32_t end_of_line_at(const TextStore& text, uint32_t position)
{
    while (position < text.length() && !ends_line(text.buffer()[position]) &&
           text.buffer()[position] != line_break_mark)
        ++position;
    return position;
}

void draw_editor_line(DoorContext& door, uint32_t position)
{
    const TextStore& text = door.text;
    const uint32_t start = start_of_line_at(text, position);
    const uint32_t end = end_of_line_at(text, position);
    const bool break_mark = end < text.length() && text.buffer()[end] == line_break_mark;
    const QuoteShape shape = quote_shape_at(text, start);
    std::string tail =
        break_mark ? std::string(1, static_cast<char>(shown_control)) : std::string();
    if (!shape.quote) {
        kit_put_string(door.kit, shown_run(text, position, end) + tail);
        return;
    }
    // Columns up to last_mark_column are the yellow prefix.
    const uint32_t split = start + static_cast<uint32_t>(shape.last_mark_column);
    if (position < split) {
        kit_set_attribute(door.kit, quote_attribute);
        kit_put_string(door.kit, shown_run(text, position, split));
    }
    const uint32_t from = position < split ? split : position;
    kit_set_attribute(door.kit, quote_text_attribute);
    kit_put_string(door.kit, shown_run(text, from, end) + tail);
    kit_set_attribute(door.kit, door.settings.main_text_colour);
}

void draw_interpreted_line(DoorContext& door, uint32_t position)
{
    const TextStore& text = door.text;
    for (uint32_t i = position; i < text.length(); ++i) {
        const uint8_t byte = text.buffer()[i];
        if (ends_line(byte) || byte == line_break_mark)
            return;
        if (byte == ctrl_a) {
            if (i + 1 >= text.length() || ends_line(text.buffer()[i + 1]) ||
                text.buffer()[i + 1] == line_break_mark)
                return;
            apply_ctrl_a(door, text.buffer()[++i]);
            continue;
        }
        kit_put_char(door.kit, byte == fixed_space ? ' ' : byte);
    }
}
} // namespace

QuoteShape quote_shape_at(const TextStore& text, uint32_t start)
{
    QuoteShape shape;
    const uint32_t end = end_of_line_at(text, start);
    for (uint32_t i = start; i < end; ++i) {
        if (text.buffer()[i] != '>')
            continue;
        if (i - start < quote_mark_window)
            shape.quote = true;
        shape.last_mark_column = static_cast<int>(i - start) + 1;
    }
    if (!shape.quote)
        shape.last_mark_column = 0;
    return shape;
}

int first_recoloured_column(const QuoteShape& before, const QuoteShape& after, int edit_column)
{
    if (before.quote != after.quote)
        return 1;
    if (!after.quote || before.last_mark_column == after.last_mark_column)
        return edit_column;
    const int from = std::min(before.last_mark_column, after.last_mark_column) + 1;
    return std::min(from, edit_column);
}

uint8_t shown_byte(uint8_t byte)
{
    if (byte == fixed_space)
        return ' ';
    if (byte == line_break_mark || (is_control(byte) && byte != ctrl_a))
        return shown_control;
    return byte;
}

void draw_line(DoorContext& door, uint32_t position, LineDisplay display)
{
    if (position >= door.text.length())
        return;
    if (display == LineDisplay::interpreted)
        draw_interpreted_line(door, position);
    else
        draw_editor_line(door, position);
}
