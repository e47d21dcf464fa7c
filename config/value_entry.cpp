/*
 * Turns typed text into settings. The three accept functions read a number through parse_number
 * and let it pass only inside their own range; normalise_directory trims a path and closes it with
 * a slash.
 */
#include "config/value_entry.h"

#include <climits>

namespace {

constexpr size_t directory_length = 40;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The range is checked in long before the cast, so low and high must fit Value. For uint16_t,
// 70000 is refused instead of wrapping to 4464.
template <typename Value>
std::optional<Value> in_range(std::string_view text, long low, long high)
{
    const long value = parse_number(text);
    if (value < low || value > high)
        return std::nullopt;
    return static_cast<Value>(value);
}

} // namespace

long parse_number(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && is_blank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Tested before the multiplication, because a signed overflow would be undefined
        // behaviour.
        if (value > (LONG_MAX - digit) / 10)
            return negative ? LONG_MIN : LONG_MAX;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

std::optional<uint16_t> accept_security(std::string_view text)
{
    return in_range<uint16_t>(text, 1, 65535);
}

std::optional<int16_t> accept_lines(std::string_view text) { return in_range<int16_t>(text, 1, 500); }

// Zero is in range here, so an entry without digits is accepted as 0, while the other two settings
// refuse it.
std::optional<uint16_t> accept_minutes(std::string_view text)
{
    return in_range<uint16_t>(text, 0, 9999);
}

std::string normalise_directory(std::string text)
{
    while (!text.empty()) {
        const auto code = static_cast<unsigned char>(text.back());
        if (code > 32 && code < 128)
            break;
        text.pop_back();
    }
    if (text.size() > directory_length)
        text.resize(directory_length);
    if (text.empty() || text.back() == '/')
        return text;
    if (text.size() == directory_length)
        text.back() = '/';
    else
        text += '/';
    return text;
}
