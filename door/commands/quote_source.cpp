#include "door/commands/quote_source.h"

#include "common/utf8_decoder.h"
#include "door/context/node_files.h"

#include <algorithm>
#include <new>

namespace {

constexpr char carriage_return = '\r';
constexpr char line_feed = '\n';
constexpr char zero_byte = '\0';
constexpr uint8_t line_break_byte = 255;
constexpr uint8_t shown_placeholder = 250;
// The CR LF and the zero byte that always fit after the bytes read.
constexpr uint32_t reserved_tail = 3;
constexpr size_t marker_reach = 6;        // a marker's ">" stands within a line's first six bytes
constexpr size_t longest_kept_marker = 20; // a longer one is not repeated on wrapped lines
constexpr size_t most_initials = 3;

// A buffer of three bytes or fewer gives 0 instead of an unsigned wrap to a huge count. The
// default 41002 gives 40999.
uint32_t readable_bytes(QuoteLimits limits)
{
    return limits.buffer_size > reserved_tail ? limits.buffer_size - reserved_tail : 0;
}

bool ends_line(char byte)
{
    return byte == line_feed || byte == zero_byte || static_cast<uint8_t>(byte) == line_break_byte;
}

// The offset just past the byte that ends the line starting at start; the block's terminating
// zero (the last byte) is never passed.
uint32_t next_line_start(const std::string& bytes, uint32_t start)
{
    // The block must not be empty, or this subtraction wraps; split_quote_source appends the zero
    // byte before it calls here.
    const uint32_t last = static_cast<uint32_t>(bytes.size()) - 1;
    uint32_t position = start;
    while (position < last && !ends_line(bytes[position]))
        ++position;
    return position < last ? position + 1 : last;
}

// The view runs on to the end of the block, not just to the end of the line. A line number outside
// the table gives an empty view.
std::string_view line_bytes(const QuoteSource& source, int line)
{
    if (line < 0 || line >= source.line_count())
        return {};
    const uint32_t start = source.line_starts[static_cast<size_t>(line)];
    return std::string_view(source.bytes).substr(start);
}

uint8_t displayed_byte(uint8_t byte)
{
    return (byte >= 2 && byte <= 31) || byte == line_break_byte ? shown_placeholder : byte;
}

// The bytes from the start up to (not including) the first of the stop bytes or a zero byte, at
// most limit of them.
std::string copy_until(std::string_view from, std::string_view stops, int limit)
{
    std::string out;
    for (char byte : from) {
        if (static_cast<int>(out.size()) >= limit || byte == zero_byte ||
            stops.find(byte) != std::string_view::npos)
            break;
        out += byte;
    }
    return out;
}

bool is_blank(std::string_view text)
{
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

bool is_word_character(char byte)
{
    const auto code = static_cast<uint8_t>(byte);
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
           (code >= '0' && code <= '9') || code >= 128;
}

char upper_case(char byte)
{
    return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
}

// Where a line of at most width bytes from the start of text ends: after its last space within
// the width that follows a word (the spaces there then go), or at the width inside a word too
// long for a line.
size_t wrap_point(std::string_view text, size_t width)
{
    if (text.size() <= width)
        return text.size();
    const size_t first_word = text.find_first_not_of(' ');
    const size_t space = text.substr(0, width + 1).rfind(' ');
    return space == std::string_view::npos || space <= first_word ? width : space;
}

// marker + body as lines of at most 78 bytes, each ending in CR LF; the lines after the first
// begin with next_marker.
std::string wrapped(std::string_view marker, std::string_view body, std::string_view next_marker)
{
    std::string out;
    for (;;) {
        const size_t cut = wrap_point(body, quote_message_width - marker.size());
        out.append(marker).append(body.substr(0, cut)).append("\r\n");
        body = body.substr(cut);
        const size_t next = body.find_first_not_of(' ');
        if (next == std::string_view::npos)
            return out;
        body = body.substr(next);
        marker = next_marker;
    }
}

} // namespace

std::string quote_source_path(const std::string& node_dir, bool sbbsnode_set)
{
    return node_file_path(node_dir, sbbsnode_set ? "QUOTES.TXT" : "MSGTMP");
}

QuoteStyle quote_style(bool sbbsnode_set)
{
    return sbbsnode_set ? QuoteStyle::quote_file : QuoteStyle::message_text;
}

bool reserve_quote_source(QuoteSource& source, QuoteLimits limits)
{
    try {
        source.bytes.reserve(limits.buffer_size);
        source.line_starts.reserve(static_cast<size_t>(std::max(limits.line_limit, 0)));
    } catch (const std::bad_alloc&) {
        // Assigning a fresh source gives up whatever part was already reserved.
        source = QuoteSource{};
        return false;
    }
    return true;
}

void read_quote_source(FileHandle& file, QuoteSource& source, QuoteText text, QuoteLimits limits)
{
    std::string read;
    read.reserve(readable_bytes(limits));
    file.read_all(read, readable_bytes(limits)); // a read error keeps what came before it
    file.close();
    // A file longer than the block may have been cut inside a character.
    const bool cut = read.size() >= readable_bytes(limits);
    if (text == QuoteText::utf8_when_so && is_multibyte_utf8(read, cut))
        read = utf8_to_cp437(read);
    split_quote_source(source, read, limits);
}

void split_quote_source(QuoteSource& source, std::string_view read, QuoteLimits limits)
{
    source.bytes.assign(read.substr(0, readable_bytes(limits)));
    const size_t size = source.bytes.size();
    // The size test comes first because size - 2 would wrap for a block of fewer than two bytes.
    if (size < 2 || source.bytes[size - 2] != carriage_return)
        source.bytes += "\r\n";
    source.bytes += zero_byte;

    source.line_starts.clear();
    uint32_t position = 0;
    // At the end of the block next_line_start returns the offset of the closing zero, which ends
    // the walk. For "a", CR LF, "b", CR LF the starts are 0 and 3, and offset 6 holds the zero.
    while (source.bytes[position] != zero_byte && source.line_count() < limits.line_limit) {
        source.line_starts.push_back(position);
        position = next_line_start(source.bytes, position);
    }
}

std::string displayed_quote_line(const QuoteSource& source, int line)
{
    std::string out;
    for (char byte : line_bytes(source, line)) {
        if (static_cast<int>(out.size()) >= quote_display_width || byte == carriage_return ||
            byte == zero_byte)
            break;
        out += static_cast<char>(displayed_byte(static_cast<uint8_t>(byte)));
        if (static_cast<uint8_t>(byte) == line_break_byte)
            break;
    }
    return out;
}

std::string quoted_line(const QuoteSource& source, int line, QuoteStyle style,
                        std::string_view marker)
{
    const std::string_view from = line_bytes(source, line);
    if (style == QuoteStyle::quote_file)
        return std::string(quote_prefix) + copy_until(from, "\r", quote_file_width) + "\r\n";
    const std::string body = copy_until(from, "\r\n", static_cast<int>(from.size()));
    if (is_blank(body)) // only its width of blanks: there is nothing to wrap
        return body.substr(0, quote_message_width) + "\r\n";
    const std::string_view own = existing_quote_marker(body);
    if (own.empty())
        return wrapped(marker, body, marker);
    if (own.size() > longest_kept_marker)
        return wrapped({}, body, {});
    return wrapped(own, std::string_view(body).substr(own.size()), own);
}

std::string quote_marker(QuoteMarking marking, std::string_view author)
{
    if (marking == QuoteMarking::none)
        return {};
    const std::string initials =
        marking == QuoteMarking::initials ? author_initials(author) : std::string();
    return initials.empty() ? std::string(quote_prefix) : " " + initials + "> ";
}

std::string author_initials(std::string_view name)
{
    std::string initials;
    size_t position = 0;
    while (position < name.size()) {
        const size_t start = name.find_first_not_of(' ', position);
        if (start == std::string_view::npos)
            break;
        const size_t end = std::min(name.find(' ', start), name.size());
        for (size_t index = start; index < end; ++index) {
            if (is_word_character(name[index])) {
                initials += upper_case(name[index]);
                break;
            }
        }
        position = end;
    }
    if (initials.size() > most_initials)
        initials.erase(most_initials - 1, initials.size() - most_initials);
    return initials;
}

std::string_view existing_quote_marker(std::string_view line)
{
    const size_t mark = line.substr(0, marker_reach).find('>');
    if (mark == std::string_view::npos)
        return {};
    const std::string_view before = line.substr(0, mark);
    const size_t word = before.find_first_not_of(' ');
    if (word != std::string_view::npos) {
        const size_t word_end = std::min(before.find(' ', word), before.size());
        if (before.find_first_not_of(' ', word_end) != std::string_view::npos)
            return {}; // two words before the ">": text, not a marker
        for (size_t index = word; index < word_end; ++index) {
            if (!is_word_character(before[index]))
                return {};
        }
    }
    size_t end = mark + 1;
    while (end < line.size() && (line[end] == '>' || line[end] == ' '))
        ++end;
    return line.substr(0, end);
}
