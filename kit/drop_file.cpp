/*
 * Turns the bytes of a drop file into numbered lines and back, and hands those lines to the reader
 * or updater of the file's format. A run splits the bytes, reads the values, later updates the
 * same lines and joins them again. Line ends and the tail travel with the text, so untouched parts
 * come back byte for byte. The clamps at the end keep the formats to the same ranges.
 */
#include "kit/drop_file.h"

#include "kit/text_values.h"

#include <algorithm>

namespace {

constexpr char ctrl_z = 26;

} // namespace

DropFileText split_drop_file(std::string_view bytes)
{
    DropFileText text;
    size_t end_of_data = bytes.find(ctrl_z);
    if (end_of_data != std::string_view::npos) {
        // The tail has to be copied before bytes is cut short; it includes the Ctrl-Z itself.
        text.tail = std::string(bytes.substr(end_of_data));
        bytes = bytes.substr(0, end_of_data);
    }
    size_t at = 0;
    while (at < bytes.size()) {
        size_t stop = bytes.find_first_of("\r\n", at);
        DropFileLine line;
        if (stop == std::string_view::npos) {
            line.text = std::string(bytes.substr(at));
            at = bytes.size();
        } else {
            line.text = std::string(bytes.substr(at, stop - at));
            // CR LF counts as one end, any other CR or LF as its own. "A\r\n\r\nB" gives "A", an
            // empty line and "B", so later fields keep their numbers; a final line end adds no
            // extra line.
            size_t length = bytes.substr(stop, 2) == "\r\n" ? 2 : 1;
            line.end = std::string(bytes.substr(stop, length));
            at = stop + length;
        }
        text.lines.push_back(std::move(line));
    }
    return text;
}

std::string join_drop_file(const DropFileText& text)
{
    std::string bytes;
    for (const auto& line : text.lines)
        bytes += line.text + line.end;
    return bytes + text.tail;
}

std::string_view drop_file_line(const DropFileText& text, int number)
{
    if (number < 1 || number > static_cast<int>(text.lines.size()))
        return {};
    // The view points into the stored line, so it must not be used after that line is replaced.
    return trim_end(text.lines[static_cast<size_t>(number - 1)].text);
}

void set_drop_file_line(DropFileText& text, int number, const std::string& value)
{
    if (number >= 1 && number <= static_cast<int>(text.lines.size()))
        text.lines[static_cast<size_t>(number - 1)].text = value;
}

bool read_drop_file(DropFileFormat format, const DropFileText& text, DropFileData& data)
{
    if (text.lines.empty())
        return false;
    data.format = format;
    switch (format) {
    case DropFileFormat::door_sys: read_door_sys(text, data); break;
    case DropFileFormat::door32_sys: read_door32_sys(text, data); break;
    case DropFileFormat::dorinfo: read_dorinfo(text, data); break;
    case DropFileFormat::chain_txt: read_chain_txt(text, data); break;
    }
    return true;
}

void update_drop_file(DropFileText& text, const DropFileData& read, const DropFileUpdate& update)
{
    // The format comes from the data read earlier, so read must be what read_drop_file filled from
    // this same text.
    switch (read.format) {
    case DropFileFormat::door_sys: update_door_sys(text, read, update); break;
    case DropFileFormat::door32_sys: update_door32_sys(text, read, update); break;
    case DropFileFormat::dorinfo: update_dorinfo(text, read, update); break;
    case DropFileFormat::chain_txt: update_chain_txt(text, read, update); break;
    }
}

int clamp_minutes(long minutes)
{
    return static_cast<int>(std::clamp(minutes, 0L, 1440L));
}

int clamp_node(long node)
{
    return static_cast<int>(std::clamp(node, 1L, 9999L));
}

int clamp_user_number(long number)
{
    // Out of range means unknown rather than the nearest bound: 1000000 gives 0, not 999999, which
    // could be another user's number.
    return number < 1 || number > 999999 ? 0 : static_cast<int>(number);
}

unsigned clamp_security(long level)
{
    return static_cast<unsigned>(std::clamp(level, 0L, 65535L));
}

int screen_rows_value(std::string_view line)
{
    long rows = number_or(line, 0);
    // 1 gives 0, 25 stays 25 and 12000 becomes 9999.
    return rows < 2 ? 0 : static_cast<int>(std::min(rows, 9999L));
}
