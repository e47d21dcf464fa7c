/*
 * Reads numbers and compares or trims text without allocating: the functions work on views, and
 * the trimmed results point into the caller's text, which must outlive them.
 */
#include "kit/text_values.h"

#include <cctype>
#include <climits>

bool leading_number(std::string_view text, long& value)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    // A lone sign or blank text ends here, with value left untouched.
    if (at == text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
        return false;
    long number = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        int digit = text[at] - '0';
        // Tested before multiplying, so the sum cannot overflow. Once at LONG_MAX, the number
        // stays there for all further digits.
        number = number > (LONG_MAX - digit) / 10 ? LONG_MAX : number * 10 + digit;
    }
    // The lowest result is -LONG_MAX, so the negation cannot overflow.
    value = negative ? -number : number;
    return true;
}

long number_or(std::string_view text, long fallback)
{
    long value = 0;
    return leading_number(text, value) ? value : fallback;
}

std::string_view trim_end(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::string_view trim(std::string_view text)
{
    text = trim_end(text);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

bool equals_ignoring_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // The casts matter: tolower is undefined for negative char values other than EOF.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
