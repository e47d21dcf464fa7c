/*
 * Turns the message being answered into one block of bytes with a table of line offsets, and hands
 * out single lines from it for display or quoting. The caller reserves the room first; reading
 * then fills a temporary string, closes the file and passes the bytes on to be split. Both line
 * functions take their bytes from line_bytes and find the end of the line themselves. The zero
 * byte closing the block is what stops their scans.
 */
#include "door/commands/quote_source.h"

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

} // namespace

std::string quote_source_path(const std::string& node_dir, bool sbbsnode_set)
{
    return node_dir + (sbbsnode_set ? "QUOTES.TXT" : "MSGTMP");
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

void read_quote_source(FileHandle& file, QuoteSource& source, QuoteLimits limits)
{
    std::string read;
    read.reserve(readable_bytes(limits));
    file.read_all(read, readable_bytes(limits)); // a read error keeps what came before it
    file.close();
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

std::string quoted_line(const QuoteSource& source, int line, QuoteStyle style)
{
    const std::string_view from = line_bytes(source, line);
    // Only a CR or a zero byte ends the copy here, so an LF or a 255 can stay inside the result.
    // The 3 bytes of prefix and at most 75 of the line make 78, the same width as a MSGTMP line.
    if (style == QuoteStyle::quote_file)
        return std::string(quote_prefix) + copy_until(from, "\r", quote_file_width) + "\r\n";
    return copy_until(from, "\r\n", quote_message_width) + "\r\n";
}
