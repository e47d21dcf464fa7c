// A loaded or uploaded text from any bytes, inserted anywhere in any text: the store keeps every
// invariant, no NUL and no lone CR gets in, the inserted bytes are kept in order up to the
// longest start that fits, and the text that was there before is kept whole.
//
// Input: byte 0 picks the line limit, byte 1 the cursor; the rest up to the first 0xFE byte is the
// text already in the store, the rest after it the file.
#include "door/commands/loaded_text.h"
#include "door/testing/text_invariants.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string without_marks(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (static_cast<uint8_t>(c) != line_break_mark)
            out += c;
    return out;
}

void check_cleaned(std::string_view cleaned)
{
    for (size_t i = 0; i < cleaned.size(); ++i) {
        if (cleaned[i] == '\0')
            std::abort();
        if (cleaned[i] == '\r' && (i + 1 == cleaned.size() || cleaned[i + 1] != '\n'))
            std::abort();
    }
}

void place_cursor(TextStore& text, EditCursor& cursor, uint8_t choice)
{
    cursor.line = static_cast<int16_t>(choice % text.line_count());
    cursor.column = static_cast<int16_t>(1 + choice / 4 % (visible_length(text, cursor.line) + 1));
    cursor.top_line = cursor.line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int max_lines = data[0] < 200 ? 1 + data[0] % 40 : max_text_lines;
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const size_t split = rest.find('\xfe');
    const std::string_view existing = split == std::string_view::npos ? "" : rest.substr(0, split);
    const std::string_view file = split == std::string_view::npos ? rest : rest.substr(split + 1);

    const std::string cleaned = clean_transfer_bytes(file);
    check_cleaned(cleaned);

    TextStore text;
    EditCursor cursor;
    if (!allocate_text(text, cursor, max_lines))
        return 0;
    set_text(text, cursor, clean_transfer_bytes(existing));
    place_cursor(text, cursor, data[1]);
    const std::string before_text = text_bytes(text);
    const size_t position = line_start(text, cursor.line) + static_cast<uint32_t>(cursor.column - 1);

    const size_t kept = insert_transfer_text(text, cursor, cleaned, 25);
    if (!check_invariants(text, cursor).empty() || kept > cleaned.size())
        std::abort();
    const std::string expected = before_text.substr(0, position) + cleaned.substr(0, kept) +
                                 before_text.substr(position);
    if (without_marks(text_bytes(text)) != without_marks(expected))
        std::abort();

    // The longest start that fits: one more whole step of the inserted bytes would not.
    if (kept < cleaned.size()) {
        const size_t next = kept + (cleaned[kept] == '\r' ? 2 : 1);
        const TextLimits limits{text.capacity() - 1, max_lines};
        const SplicedText more = splice_transfer_text(std::string_view(before_text).substr(0, position),
                                                      std::string_view(cleaned).substr(0, next),
                                                      std::string_view(before_text).substr(position), limits);
        if (more.kept == next)
            std::abort();
    }
    return 0;
}
