/*
 * Builds a text store from a readable pattern, applies keys to it and turns the result back into a
 * marked text, so that a test can compare strings. make_editor writes the expanded bytes straight
 * into the store, press_keys sends each key through press and checks the invariants after it, and
 * marked_text reads the outcome. The Editor passed between them holds all the state.
 */
#include "door/testing/text_fixture.h"

#include "door/text/edit_support.h"
#include "door/testing/text_invariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

std::string expand(std::string_view pattern)
{
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const size_t close = pattern.find('}', i);
        // In "{a*78}" the closing brace is at index 5, so the count is the 2 characters from index
        // 3. A brace that does not fit this form is copied as it is.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '*' &&
            close != std::string_view::npos) {
            const int count = std::stoi(std::string(pattern.substr(i + 3, close - i - 3)));
            out.append(static_cast<size_t>(count), pattern[i + 1]);
            i = close;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

Editor make_editor(std::string_view marked, int max_lines)
{
    Editor editor;
    allocate_text(editor.text, editor.cursor, max_lines);
    std::string bytes = expand(marked);
    // Looked for after the expansion, so the offset counts expanded characters. Only the first "|"
    // is taken out.
    const size_t mark = bytes.find('|');
    if (mark != std::string::npos)
        bytes.erase(mark, 1);
    // The bytes as they are, without set_text's repairs: a test may want a store that breaks an
    // invariant.
    TextStore::Raw text(editor.text);
    // One byte is kept back for the NUL; a longer text is cut off.
    const size_t length = std::min<size_t>(bytes.size(), text.capacity - 1);
    std::memcpy(text.buffer.data(), bytes.data(), length);
    text.buffer[length] = 0;
    text.length = static_cast<uint32_t>(length);
    text.line_count = 1;
    rebuild_line_table(text, 0);
    const uint32_t position = mark == std::string::npos ? 0 : static_cast<uint32_t>(mark);
    const int line = line_of_position(text, position);
    editor.cursor.line = static_cast<int16_t>(line);
    // For "ab\r\ncd|\n" the mark is at offset 6 and its line starts at 4, so the column is 6 - 4 +
    // 1 = 3.
    editor.cursor.column = static_cast<int16_t>(position - line_start(text, line) + 1);
    // The window takes in the whole text, whatever a screen would hold.
    editor.cursor.bottom_line = static_cast<int16_t>(std::max(text.line_count - 1, 0));
    return editor;
}

std::string marked_text(const Editor& editor)
{
    std::string bytes = text_bytes(editor.text);
    const uint32_t position = cursor_position(editor.text, editor.cursor);
    // insert throws for a position past the end, hence the limit.
    bytes.insert(std::min<size_t>(position, bytes.size()), "|");
    return bytes;
}

EditResult press(Editor& editor, char key)
{
    TextStore& text = editor.text;
    EditCursor& cursor = editor.cursor;
    switch (key) {
    case '\b':
        return backspace(text, cursor);
    case '\r':
        return split_line(text, cursor);
    case '\n':
        return open_line(text, cursor);
    case '\x19':
        return delete_line(text, cursor);
    case '\x7f':
        return delete_char(text, cursor);
    case '\x03':
        return centre_line(text, cursor);
    case '\x14':
        return right_justify(text, cursor);
    case '\x16':
        text.set_insert_mode(!text.insert_mode());
        return EditResult{};
    default:
        return type_key(text, cursor, static_cast<uint8_t>(key));
    }
}

EditResult press_keys(Editor& editor, std::string_view keys)
{
    EditResult result;
    for (size_t i = 0; i < keys.size(); ++i) {
        result = press(editor, keys[i]);
        EXPECT_EQ(check_invariants(editor.text, editor.cursor), "") << "after key " << i;
    }
    return result;
}
