// The store's invariants as a check that names the first one broken: run by the tests after
// every operation and by the fuzz target after every decoded step.
#include "door/testing/text_invariants.h"

#include <algorithm>
#include <cstring>

namespace {

std::string at_line(const char* what, int line)
{
    return std::string(what) + " (line " + std::to_string(line) + ")";
}

// The order matters: the length is proved to be below the capacity before the buffer is read at
// that offset, and the NUL found there lets the CR loop look one byte past the text.
std::string check_storage(const TextStore& text)
{
    if (!text.allocated())
        return "the store is not allocated";
    if (text.max_lines() < 1 || text.max_lines() > max_text_lines)
        return "max_lines outside 1 to 500";
    // A store for 2 lines must have 2 * 81 + 1 = 163 bytes, of which the text may fill 162.
    if (text.capacity() != static_cast<uint32_t>(text.max_lines()) * 81 + 1 ||
        text.buffer().size() != text.capacity())
        return "capacity is not max_lines * 81 + 1";
    if (text.length() < 1 || text.length() >= text.capacity())
        return "text length outside 1 to capacity - 1";
    if (text.buffer()[text.length()] != 0)
        return "the byte after the text is not NUL";
    if (std::memchr(text.buffer().data(), 0, text.length()) != nullptr)
        return "a NUL inside the text";
    // A CR as the text's last byte is caught as well, because the byte after it is the NUL.
    for (uint32_t i = 0; i < text.length(); ++i)
        if (text.buffer()[i] == carriage_return && text.buffer()[i + 1] != soft_return)
            return "a CR without its LF";
    if (text.line_count() < 1 || text.line_count() > text.max_lines())
        return "line count outside 1 to max_lines";
    return {};
}

// expected_start is the sum of the lengths before this line, so a gap or an overlap in the table
// shows at the first line after it.
std::string check_line(const TextStore& text, int line, uint32_t expected_start)
{
    const LineEntry& entry = text.lines()[line];
    if (entry.start != expected_start)
        return at_line("a line does not start where the previous one ends", line);
    // This must hold before the length is used to find the line's last byte: a length of 0 would
    // pick the byte before the line.
    if (entry.length < 1 || entry.length != line_length_at(text, entry.start))
        return at_line("a line length does not match the text", line);
    const uint8_t last = text.buffer()[entry.start + static_cast<uint32_t>(entry.length) - 1];
    // A hard return passes as a soft return here, since its last byte is the LF.
    if (last != soft_return && last != line_break_mark)
        return at_line("a line without a soft return, hard return or line break mark", line);
    if (line == text.line_count() - 1 && last != soft_return)
        return "the last line does not end in LF";
    if (visible_length(text, line) > max_line_columns)
        return at_line("a line holds more than 78 characters", line);
    return {};
}

std::string check_table(const TextStore& text)
{
    uint32_t position = 0;
    for (int line = 0; line < text.line_count(); ++line) {
        std::string fault = check_line(text, line, position);
        if (!fault.empty())
            return fault;
        position += static_cast<uint32_t>(text.lines()[line].length);
    }
    if (position != text.length())
        return "the line lengths do not add up to the text length";
    // A length of 1 is the LF alone, which is how an empty text is stored.
    if (text.length() == 1 && text.line_count() != 1)
        return "the empty text is not one line";
    return {};
}

std::string check_cursor(const TextStore& text, const EditCursor& cursor)
{
    if (cursor.line < 0 || cursor.line >= text.line_count())
        return "cursor line outside the text";
    // The extra column is the place after the last character: a line showing "ab" allows columns 1
    // to 3.
    if (cursor.column < 1 || cursor.column > visible_length(text, cursor.line) + 1)
        return "cursor column outside 1 to visible length + 1";
    if (cursor.top_line < 0)
        return "top line below 0";
    // Only the text's bounds count here; whether the cursor's line lies inside the window is for
    // check_window.
    if (cursor.bottom_line < 0 || cursor.bottom_line >= text.line_count())
        return "bottom line outside the text";
    return {};
}

} // namespace

std::string check_invariants(const TextStore& text, const EditCursor& cursor)
{
    // Each stage runs only when the one before found nothing, because the table check reads the
    // buffer by the stored length and the cursor check reads lines by the table.
    std::string fault = check_storage(text);
    if (fault.empty())
        fault = check_table(text);
    if (fault.empty())
        fault = check_cursor(text, cursor);
    return fault;
}
