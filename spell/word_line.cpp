/*
 * Cuts a byte stream into trimmed, upper-cased lines, one per call. The byte that ends a line is
 * consumed with it, and the LF of a CR LF pair is passed over by the next call as a leading line
 * end.
 */
#include "spell/word_line.h"

#include "spell/word.h"

namespace {
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

bool ends_line(int byte)
{
    return byte == '\r' || byte == '\n' || byte == 0;
}

bool is_blank(int byte)
{
    return byte == ' ' || byte == '\t';
}

// Room for a byte order mark and the kept characters; blanks in front are not stored at all.
constexpr std::size_t raw_line_room = byte_order_mark.size() + max_word_line_length;
} // namespace

std::string_view trim_word_line(std::string_view line)
{
    // Blanks and marks may alternate, so both are tried again after each removal.
    for (;;) {
        if (line.starts_with(byte_order_mark))
            line.remove_prefix(byte_order_mark.size());
        else if (!line.empty() && is_blank(line.front()))
            line.remove_prefix(1);
        else
            break;
    }
    while (!line.empty() && is_blank(line.back()))
        line.remove_suffix(1);
    return line;
}

int read_word_line(ByteReader& input, std::string& line)
{
    line.clear();
    int byte = input.next();
    while (byte >= 0) {
        while (byte >= 0 && (ends_line(byte) || is_blank(byte)))
            byte = input.next();
        std::string raw;
        while (byte >= 0 && !ends_line(byte)) {
            // Past 82 bytes (3 for the mark, 79 kept) the line is still read to its end, so its
            // tail does not come back as a line of its own.
            if (raw.size() < raw_line_room)
                raw.push_back(static_cast<char>(byte));
            byte = input.next();
        }
        const std::string_view word = trim_word_line(raw);
        for (std::size_t i = 0; i < word.size() && i < max_word_line_length; ++i)
            line.push_back(ascii_upper(word[i]));
        // A line holding only a byte order mark is empty once trimmed, so the loop goes on to the
        // next.
        if (!line.empty())
            return static_cast<int>(line.size());
    }
    return 0;
}
