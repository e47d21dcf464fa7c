/*
 * Turns the node's MSGINF text into a MessageHeader. The reader fetches the file and hands its
 * text to the parser, which cuts it into six fixed line positions, fills the header from them and
 * derives the private flag from the area name and the flag line together. An unreadable file skips
 * the parser and gives a header marked as not present.
 */
#include "door/startup/msginf.h"

#include "common/exact_file.h"
#include "door/context/node_files.h"

#include <array>

namespace
{

constexpr int msginf_lines = 6;
constexpr long msginf_limit = 1L << 20; // far more than six lines need

bool is_letter_or_digit(char character)
{
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
           (character >= '0' && character <= '9');
}

// Only text is folded to lower case, so word must be given in lower case already; characters
// outside A-Z compare as they are.
bool equals_ignoring_case(std::string_view text, std::string_view word)
{
    if (text.size() != word.size())
        return false;
    for (size_t index = 0; index < text.size(); ++index) {
        char character = text[index];
        if (character >= 'A' && character <= 'Z')
            character = static_cast<char>(character - 'A' + 'a');
        if (character != word[index])
            return false;
    }
    return true;
}

// One field: the line's first 80 characters (a NUL ends the text, as in the BBS's own files).
std::string field_of(std::string_view line)
{
    line = line.substr(0, msginf_field_length);
    return std::string(line.substr(0, line.find('\0')));
}

bool is_private(const std::string& area, const std::string& flag)
{
    return equals_ignoring_case(area, "electronic mail") || equals_ignoring_case(area, "netmail") ||
           equals_ignoring_case(area, "private messages") || equals_ignoring_case(flag, "yes");
}

} // namespace

std::string without_number_suffix(const std::string& to)
{
    const size_t space = to.rfind(' ');
    if (space == std::string::npos || space + 1 >= to.size() || to[space + 1] != '#')
        return to;
    // One other character keeps the whole name: "All #12" gives "All", but "Al #1-2" stays as it
    // is. A bare "#" at the end passes the empty loop and is removed too.
    for (size_t index = space + 2; index < to.size(); ++index) {
        if (!is_letter_or_digit(to[index]))
            return to;
    }
    return to.substr(0, space);
}

MessageHeader parse_msginf(std::string_view file_text)
{
    std::array<std::string, msginf_lines> lines;
    for (std::string& line : lines) {
        if (file_text.empty())
            break;
        const size_t end = file_text.find('\n');
        line = field_of(file_text.substr(0, end));
        file_text = end == std::string_view::npos ? std::string_view() : file_text.substr(end + 1);
    }
    MessageHeader header;
    header.from = lines[0];
    header.to = without_number_suffix(lines[1]);
    header.subject = lines[2];
    header.area = lines[4];
    // A private area name is enough by itself, even when the flag line says NO or is lacking.
    header.private_message = is_private(header.area, lines[5]);
    header.header_present = true;
    return header;
}

MessageHeader read_msginf(const std::string& node_dir, const Sleeper& sleep)
{
    std::string content;
    if (!read_exact_file(node_file_path(node_dir, "MSGINF"), FileAccess::read_text, sleep, content,
                         msginf_limit)) {
        MessageHeader missing;
        missing.header_present = false;
        return missing;
    }
    return parse_msginf(content);
}
