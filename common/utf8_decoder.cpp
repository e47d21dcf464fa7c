#include "common/utf8_decoder.h"

#include "common/cp437.h"

#include <array>

namespace {

// The length of the sequence a byte starts; 1 for ASCII, 0 for a byte that starts none.
int sequence_length(uint8_t byte)
{
    if (byte < 0x80)
        return 1;
    if ((byte & 0xE0) == 0xC0)
        return 2;
    if ((byte & 0xF0) == 0xE0)
        return 3;
    if ((byte & 0xF8) == 0xF0)
        return 4;
    return 0;
}

struct StandIn {
    char32_t code_point;
    std::string_view ascii;
};

// The typographic characters CP437 lacks, as a typewriter writes them.
constexpr StandIn stand_ins[] = {
    {U'\u00A0', " "},   // no-break space
    {U'\u00B4', "'"},   // acute accent
    {U'\u2002', " "},   // en space
    {U'\u2003', " "},   // em space
    {U'\u2007', " "},   // figure space
    {U'\u2009', " "},   // thin space
    {U'\u202F', " "},   // narrow no-break space
    {U'\u2010', "-"},   // hyphen
    {U'\u2011', "-"},   // non-breaking hyphen
    {U'\u2012', "-"},   // figure dash
    {U'\u2013', "-"},   // en dash
    {U'\u2014', "--"},  // em dash
    {U'\u2015', "--"},  // horizontal bar
    {U'\u2212', "-"},   // minus sign
    {U'\u2018', "'"},   // left single quotation mark
    {U'\u2019', "'"},   // right single quotation mark, the apostrophe
    {U'\u201A', "'"},   // single low-9 quotation mark
    {U'\u201B', "'"},   // single high-reversed-9 quotation mark
    {U'\u201C', "\""},  // left double quotation mark
    {U'\u201D', "\""},  // right double quotation mark
    {U'\u201E', "\""},  // double low-9 quotation mark
    {U'\u201F', "\""},  // double high-reversed-9 quotation mark
    {U'\u2032', "'"},   // prime
    {U'\u2033', "\""},  // double prime
    {U'\u2039', "<"},   // single left-pointing angle quotation mark
    {U'\u203A', ">"},   // single right-pointing angle quotation mark
    {U'\u2022', "*"},   // bullet (CP437's is control byte 7)
    {U'\u2026', "..."}, // horizontal ellipsis
    {U'\u20AC', "EUR"}, // euro sign
};

constexpr std::array<char, 256> every_byte = [] {
    std::array<char, 256> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i);
    return bytes;
}();

} // namespace

std::string_view cp437_form(char32_t code_point)
{
    for (const StandIn& stand_in : stand_ins)
        if (stand_in.code_point == code_point)
            return stand_in.ascii;
    if (const auto byte = unicode_to_cp437(code_point))
        return std::string_view(&every_byte[*byte], 1);
    return {};
}

Utf8Decoder::Result Utf8Decoder::feed(uint8_t byte, std::string& out)
{
    if ((byte & 0xC0) == 0x80) {
        if (expected_ == 0)
            return Result::malformed; // a continuation byte with no start
        code_point_ = code_point_ << 6 | static_cast<char32_t>(byte & 0x3F);
        if (--expected_ == 0)
            return finish(out);
        return Result::pending;
    }
    const bool cut_short = expected_ > 0;
    expected_ = 0;
    const int length = sequence_length(byte);
    Result result = Result::malformed;
    if (length == 1) {
        out.push_back(static_cast<char>(byte));
        result = Result::taken;
    } else if (length > 1) {
        length_ = length;
        expected_ = length - 1;
        code_point_ = static_cast<char32_t>(byte & (0x7F >> length));
        result = Result::pending;
    }
    return cut_short ? Result::malformed : result;
}

Utf8Decoder::Result Utf8Decoder::finish(std::string& out)
{
    static constexpr char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    const char32_t point = code_point_;
    if (point < smallest[length_] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return Result::malformed;
    const std::string_view form = cp437_form(point);
    if (form.empty())
        return Result::refused;
    out.append(form);
    return Result::taken;
}

std::string utf8_to_cp437(std::string_view utf8, int* refused)
{
    Utf8Decoder decoder;
    std::string out;
    int left_out = 0;
    for (char c : utf8) {
        const Utf8Decoder::Result result = decoder.feed(static_cast<uint8_t>(c), out);
        if (result == Utf8Decoder::Result::refused || result == Utf8Decoder::Result::malformed)
            ++left_out;
    }
    if (decoder.feed(0, out) == Utf8Decoder::Result::malformed) // cut short at the end
        ++left_out;
    out.pop_back(); // the NUL that ended it
    if (refused != nullptr)
        *refused = left_out;
    return out;
}

bool is_multibyte_utf8(std::string_view text, bool cut_at_end)
{
    Utf8Decoder decoder;
    std::string ignored;
    bool multibyte = false;
    for (char c : text) {
        const auto byte = static_cast<uint8_t>(c);
        if (decoder.feed(byte, ignored) == Utf8Decoder::Result::malformed)
            return false;
        multibyte = multibyte || byte >= 0x80;
        ignored.clear();
    }
    return multibyte && (cut_at_end || decoder.feed(0, ignored) != Utf8Decoder::Result::malformed);
}
