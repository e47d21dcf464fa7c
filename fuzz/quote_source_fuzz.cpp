// Any bytes as the quote source: the block is what was read with the promised end and its lines
// start where the header says (a file starting with NUL lists none), the window's lines never
// show a control byte but Ctrl-A nor run past 76 characters, and quoting every listed
// line into a message keeps every invariant of the text store (a refused line leaves it as it was).
//
// Input: byte 0 picks the style (bit 0: QUOTES.TXT), a small line table (bit 1) and the marker of
// MSGTMP lines (bits 2-3: none, " > ", " JC> "); byte 1 the message's max_lines (1 to 64); the
// rest is the file. A MSGTMP line may be wrapped into several, each at most 78 characters.
#include "door/commands/quote_insert.h"
#include "door/testing/text_invariants.h"
#include "door/commands/quote_source.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool ends_line(char byte)
{
    return byte == '\n' || byte == '\0' || static_cast<uint8_t>(byte) == 255;
}

// The block is the bytes read (at most buffer_size - 3), CR LF when the second-to-last of them is
// no CR, and a zero byte. Its lines start at 0 and after each LF, zero byte or 255, and are listed
// up to the limit or to a line that would start at a zero byte, so a file starting with NUL lists
// none.
void check_block(const QuoteSource& source, std::string_view file, QuoteLimits limits)
{
    std::string expected(file.substr(0, limits.buffer_size - 3));
    if (expected.size() < 2 || expected[expected.size() - 2] != '\r')
        expected += "\r\n";
    expected += '\0';
    require(source.bytes == expected && source.bytes.size() <= limits.buffer_size);
    require(source.line_count() <= limits.line_limit);
    uint32_t start = 0;
    for (int line = 0; line < source.line_count(); ++line) {
        require(source.line_starts[static_cast<size_t>(line)] == start);
        require(source.bytes[start] != '\0');
        while (!ends_line(source.bytes[start]))
            ++start;
        ++start;
        require(start < source.bytes.size() || source.bytes[start - 1] == '\0');
    }
    if (source.line_count() < limits.line_limit)
        require(start >= source.bytes.size() || source.bytes[start] == '\0');
}

struct Quoting {
    QuoteStyle style;
    std::string marker;
};

void check_lines(const QuoteSource& source, const Quoting& quoting, int line)
{
    const std::string shown = displayed_quote_line(source, line);
    require(shown.size() <= static_cast<size_t>(quote_display_width));
    for (char byte : shown) {
        const auto code = static_cast<uint8_t>(byte);
        require(code == 1 || code >= 32);
        require(code != 255);
    }
    const std::string quoted = quoted_line(source, line, quoting.style, quoting.marker);
    require(quoted.size() >= 2 && quoted.substr(quoted.size() - 2) == "\r\n");
    require(quoted.find('\0') == std::string::npos);
    if (quoting.style == QuoteStyle::quote_file) {
        require(quoted.size() <= 80 && quoted.find('\r') == quoted.size() - 2);
        return;
    }
    for (size_t start = 0; start < quoted.size();) {
        const size_t end = quoted.find('\r', start);
        require(end != std::string::npos && end - start <= 78 && quoted[end + 1] == '\n');
        require(quoted.find('\n', start) == end + 1);
        start = end + 2;
    }
}

void quote_all(const QuoteSource& source, const Quoting& quoting, int max_lines)
{
    TextStore text;
    EditCursor cursor;
    require(allocate_text(text, cursor, max_lines));
    set_text(text, cursor, "first line\r\nsecond\n");
    cursor.line = static_cast<int16_t>(text.line_count() - 1);
    int insertion = cursor.line;
    for (int line = 0; line < source.line_count(); ++line) {
        const std::string before = text_bytes(text);
        const int added = insert_quoted_line(text, cursor, insertion,
                                             quoted_line(source, line, quoting.style, quoting.marker));
        require(check_invariants(text, cursor).empty());
        require(added > 0 || text_bytes(text) == before);
        insertion += added;
        require(cursor.line == insertion);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const char* const markers[] = {"", " > ", " JC> ", " > "};
    const Quoting quoting{(data[0] & 1) != 0 ? QuoteStyle::quote_file : QuoteStyle::message_text,
                          markers[(data[0] >> 2) & 3]};
    const QuoteLimits limits = (data[0] & 2) != 0 ? QuoteLimits{200, 5} : QuoteLimits{};
    const int max_lines = 1 + data[1] % 64;
    const std::string_view file(reinterpret_cast<const char*>(data + 2), size - 2);

    QuoteSource source;
    split_quote_source(source, file, limits);
    check_block(source, file, limits);
    for (int line = 0; line < source.line_count(); ++line)
        check_lines(source, quoting, line);
    quote_all(source, quoting, max_lines);
    return 0;
}
