/*
 * Filters a text line by line: a line is kept whole or dropped whole, never trimmed to its valid
 * part.
 */
#include "importer/plain_word_list.h"

#include "spell/word.h"

bool is_plain_word_line(std::string_view line)
{
    if (line.empty())
        return false;
    for (char c : line)
        if (!is_word_character(c))
            return false;
    return true;
}

std::string plain_word_lines(std::string_view text)
{
    std::string kept;
    std::size_t start = 0;
    while (start < text.size()) {
        // Either character ends a line, so CR LF yields an extra empty line, which
        // is_plain_word_line rejects.
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (is_plain_word_line(line)) {
            kept.append(line);
            kept.push_back('\n');
        }
        start = end + 1;
    }
    return kept;
}
