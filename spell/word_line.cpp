/*
 * Skips line ends before collecting a line, so a length of 0 means the input gave no further
 * bytes.
 */
#include "spell/word_line.h"

#include "spell/word.h"

namespace {
bool ends_line(int byte)
{
    return byte == '\r' || byte == '\n' || byte == 0;
}
} // namespace

int read_word_line(ByteReader& input, std::string& line)
{
    line.clear();
    int byte = input.next();
    while (byte >= 0 && ends_line(byte))
        byte = input.next();
    while (byte >= 0 && !ends_line(byte)) {
        // Bytes beyond the limit are still consumed, so they cannot turn up as the next line.
        if (line.size() < static_cast<std::size_t>(max_word_line_length))
            line.push_back(ascii_upper(static_cast<char>(byte)));
        byte = input.next();
    }
    return static_cast<int>(line.size());
}
