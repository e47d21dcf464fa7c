// Bulk changes for the commands: the whole text replaced, and bytes inserted, erased or replaced
// at an offset with the text settled again in one step, or refused and left as it was.
#include "door/text/text_store.h"

#include "door/text/edit_support.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace edit_support;

enum class Wrap { reflow, break_marks };

// Walks the changed lines from first on; a line of more than 78 visible characters gets a line
// break mark after its 78th byte and its rest becomes the next line. False when there is no room.
bool mark_long_lines(TextStore& store, int first)
{
    TextStore::Raw text(store);
    const char mark = static_cast<char>(line_break_mark);
    for (int line = first; line < std::min<int>(text.line_count, max_text_lines) &&
                           line_start(text, line) < changed_end(text, 0);
         ++line) {
        if (visible_length(text, line) <= max_line_columns)
            continue;
        if (!insert_at(text, line_start(text, line) + max_line_columns, std::string_view(&mark, 1)))
            return false;
        settle_table(text);
    }
    return true;
}

// The text always ends in LF; an edit that took it away puts a soft return back.
bool restore_final_return(TextStore& store)
{
    TextStore::Raw text(store);
    if (text.length > 0 && text.buffer[text.length - 1] == soft_return)
        return true;
    const char lf = static_cast<char>(soft_return);
    return insert_at(text, text.length, std::string_view(&lf, 1));
}

int first_line_for(const TextStore& store, int line, uint32_t position)
{
    const TextStore::View text(store);
    const int entries = std::min<int>(text.line_count, max_text_lines);
    const int first = std::clamp(line, 0, std::max(entries - 1, 0));
    return line_start(text, first) > position ? line_of_position(text, position) : first;
}

bool settle(TextStore& text, int line, Wrap wrap)
{
    if (wrap == Wrap::break_marks) {
        settle_table(text);
        return mark_long_lines(text, line) && within_limits(text);
    }
    uint32_t unused = 0;
    bool moved = false;
    return rewrap(text, line, unused, moved);
}

bool splice(TextStore& store, int line, uint32_t position, uint32_t count, std::string_view bytes,
            Wrap wrap)
{
    TextStore::Raw text(store);
    if (!text.allocated || text.line_count < 1 || position > text.length)
        return false;
    const std::string clean = without_nul(bytes);
    const int first = first_line_for(text, line, position);
    ChangeScope scope(text);
    remove_at(text, position, count);
    const uint32_t from = position == 0 ? 0 : position - 1; // a CR whose LF was erased
    if (!insert_at(text, position, clean) ||
        !complete_hard_returns(text, from, position + static_cast<uint32_t>(clean.size()) + 1) ||
        !restore_final_return(text) || !settle(text, first, wrap)) {
        scope.revert();
        return false;
    }
    return true;
}

// The loader's rule for set_text: a line beyond 78 visible characters is cut by a line break
// mark, a CR without its LF gets one; at most max_lines lines are kept.
std::string shaped_text(std::string_view bytes, int max_lines)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / max_line_columns + 2);
    int lines = 0;
    int visible = 0;
    const auto end_line = [&](char terminator) {
        out += terminator;
        ++lines;
        visible = 0;
    };
    for (size_t i = 0; i < bytes.size() && lines < max_lines; ++i) {
        const char c = bytes[i];
        const auto byte = static_cast<uint8_t>(c);
        if (byte == soft_return || byte == line_break_mark) {
            end_line(c);
            continue;
        }
        if (byte == carriage_return) { // a CR only ever stands in a hard return
            out += c;
            if (i + 1 == bytes.size() || static_cast<uint8_t>(bytes[i + 1]) != soft_return)
                end_line(static_cast<char>(soft_return));
            continue;
        }
        if (visible == max_line_columns)
            end_line(static_cast<char>(line_break_mark));
        if (lines >= max_lines)
            break;
        ++visible;
        out += c;
    }
    return out;
}

} // namespace

void set_text(TextStore& store, EditCursor& cursor, std::string_view bytes)
{
    TextStore::Raw text(store);
    cursor = EditCursor{};
    if (!text.allocated)
        return;
    std::string shaped = shaped_text(without_nul(bytes), text.max_lines);
    shaped.resize(std::min<size_t>(shaped.size(), text.capacity - 1));
    const auto last = shaped.empty() ? soft_return : static_cast<uint8_t>(shaped.back());
    if (shaped.empty())
        shaped += static_cast<char>(soft_return); // the empty text
    else if (last == line_break_mark || (last != soft_return && shaped.size() == text.capacity - 1))
        shaped.back() = static_cast<char>(soft_return); // no room left for one more byte
    else if (last != soft_return)
        shaped += static_cast<char>(soft_return);
    const ChangeScope scope(text);
    remove_at(text, 0, text.length);
    insert_at(text, 0, shaped);
    rebuild_line_table(text, 0);
}

bool insert_bytes(TextStore& text, int line, uint32_t position, std::string_view bytes)
{
    return splice(text, line, position, 0, bytes, Wrap::reflow);
}

bool insert_unwrapped(TextStore& text, int line, uint32_t position, std::string_view bytes)
{
    return splice(text, line, position, 0, bytes, Wrap::break_marks);
}

bool erase_bytes(TextStore& text, int line, uint32_t position, uint32_t count)
{
    return splice(text, line, position, count, {}, Wrap::reflow);
}

bool replace_bytes(TextStore& text, int line, uint32_t position, uint32_t count,
                   std::string_view bytes)
{
    return splice(text, line, position, count, bytes, Wrap::reflow);
}
