#include "door/commands/taglines.h"

#include "common/cp437.h"
#include "common/exact_file.h"
#include "common/file_io.h"
#include "door/text/text_store.h"

#include <algorithm>

namespace {

constexpr char lf = static_cast<char>(soft_return);
constexpr char cr = static_cast<char>(carriage_return);
constexpr char mark = static_cast<char>(line_break_mark);

// Breaks the line being built (from line_begin, the current byte at current) at its last space,
// or puts a LF after its 78th character when it has none; returns the offset of that LF.
size_t break_tagline(std::string& text, size_t line_begin, size_t current)
{
    // Counts with i one above the index, so the unsigned value can stop at line_begin even when
    // that is 0.
    for (size_t i = current + 1; i > line_begin; --i) {
        if (text[i - 1] == ' ') {
            text[i - 1] = lf;
            return i - 1;
        }
    }
    // The insertion makes the text one byte longer: for 80 letters without a space the LF goes to
    // offset 78 and the last two letters move up.
    const size_t position = line_begin + max_line_columns;
    text.insert(position, 1, lf);
    return position;
}

Sleeper kit_sleeper(DoorContext& door)
{
    // The sleeper holds a reference to door, so it must not be kept beyond the call it is made
    // for.
    return [&door](uint32_t milliseconds) { kit_sleep(door.kit, milliseconds); };
}

// The placeholder an "@" at this offset begins: 'F', 'L', or 0 for none.
char placeholder_at(std::string_view text, size_t at)
{
    if (at + 3 >= text.size() || text[at + 2] != 'N' || text[at + 3] != '@')
        return 0;
    const char letter = text[at + 1];
    if (letter == 'F' || letter == 'f')
        return 'F';
    if (letter == 'L' || letter == 'l')
        return 'L';
    return 0;
}

// An entry's bytes without its LF or line break mark.
std::string_view entry_body(std::string_view entry)
{
    if (!entry.empty() && (entry.back() == lf || entry.back() == mark))
        entry.remove_suffix(1);
    return entry;
}

} // namespace

std::string wrap_tagline_text(std::string_view input)
{
    std::string text(input.substr(0, input.find('\0')));
    size_t line_begin = 0;
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        ++count;
        if (text[i] == lf) {
            // Only a CR LF pair ends a line. A lone LF becomes a space below and stays in the
            // count as an ordinary character.
            if (i > 0 && text[i - 1] == cr) {
                count = 0;
                line_begin = i + 1;
                continue;
            }
            text[i] = ' ';
        }
        if (text[i] == mark) {
            count = 0;
            line_begin = i + 1;
            continue;
        }
        // The CR is exempt so that a line of exactly 78 characters is not broken just before its
        // own CR LF.
        if (count > max_line_columns && text[i] != cr) {
            // Moves i back to the new LF, so the characters after it are counted again as the
            // start of the next line.
            i = break_tagline(text, line_begin, i);
            count = 0;
            line_begin = i + 1;
        }
    }
    if (text.empty() || text.back() != lf)
        text += lf;
    return text;
}

TaglineList parse_taglines(std::string_view file_bytes)
{
    TaglineList list;
    list.text = wrap_tagline_text(file_bytes.substr(0, tagline_file_limit));
    size_t start = 0;
    while (start < list.text.size() && static_cast<int>(list.entries.size()) < max_taglines) {
        const size_t end = list.text.find_first_of(std::string_view("\n\xff", 2), start);
        // The length takes in the end byte, so entries lie end to end and the next one begins at
        // start + length.
        const size_t length = (end == std::string::npos ? list.text.size() : end + 1) - start;
        list.entries.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(length)});
        start += length;
    }
    list.text.resize(start); // after the 500th entry the text ends
    return list;
}

std::string_view tagline_shown_text(const TaglineList& list, size_t index)
{
    if (index >= list.entries.size())
        return {};
    const TaglineEntry& entry = list.entries[index];
    // The result points into list.text and is valid only while that text is unchanged.
    const std::string_view body =
        entry_body(std::string_view(list.text).substr(entry.start, entry.length));
    return body.substr(0, body.find_first_of("\r\n"));
}

AddresseeNames addressee_names(std::string_view to)
{
    // The name is another user's text and goes into the saved message: its control bytes (an
    // ESC with an OSC after it, a BEL) would reach every reader's terminal, so they are left out.
    std::string name;
    for (char byte : to)
        if (static_cast<uint8_t>(byte) >= 32 && byte != 127)
            name += byte;
    const size_t space = name.find(' ');
    if (space == std::string::npos)
        return {name, ""};
    return {name.substr(0, space), name.substr(space + 1)};
}

std::string build_tagline(std::string_view entry, std::string_view to)
{
    const AddresseeNames names = addressee_names(to);
    const std::string_view body = entry_body(entry);
    std::string result = "...";
    for (size_t i = 0; i < body.size() && result.size() < max_built_tagline; ++i) {
        const char placeholder = body[i] == '@' ? placeholder_at(body, i) : 0;
        if (placeholder == 0) {
            result += body[i];
            continue;
        }
        result += placeholder == 'F' ? names.first : names.last;
        // Three here and one from the loop skip the four placeholder bytes. The inserted name is
        // not searched for placeholders.
        i += 3;
    }
    // The loop tests the size only before adding, so a name can overshoot the limit.
    result.resize(std::min(result.size(), max_built_tagline));
    return wrap_tagline_text(result);
}

bool load_taglines(DoorContext& door, TaglineList& list)
{
    const std::string path = door.settings.external_dir + std::string(tagline_file_name);
    std::string bytes;
    if (!read_file(path, FileAccess::read_binary, kit_sleeper(door), bytes,
                   static_cast<long>(tagline_file_limit)))
        return false;
    list = parse_taglines(bytes);
    return true;
}

bool append_tagline(DoorContext& door, std::string_view built)
{
    // The node's MSGTMP is appended to under its exact name only, never through a link planted
    // since the save; a -F file as the sysop named it.
    const DoorSettings& settings = door.settings;
    const Sleeper sleep = kit_sleeper(door);
    FileHandle file = settings.load_path_from_option
                          ? open_shared(settings.load_path, FileAccess::append_text, sleep)
                          : open_exact(settings.load_path, FileAccess::append_text, sleep);
    if (!file.valid())
        return false;
    std::string bytes;
    bytes.reserve(built.size());
    std::copy_if(built.begin(), built.end(), std::back_inserter(bytes), [](char c) { return c != cr; });
    return file.write(settings.save_utf8 ? file_text_as_utf8(bytes) : bytes);
}
