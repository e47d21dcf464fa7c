/*
 * Recases a copy of the new text byte by byte, after the byte at the same offset in following;
 * characters other than ASCII letters stay unchanged.
 */
#include "door/commands/case_rule.h"

namespace {

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }

char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

char to_lower(char c) { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

std::string apply_case_rule(std::string_view new_text, std::string_view following)
{
    std::string out(new_text);
    for (size_t i = 0; i < out.size(); ++i) {
        // The length test must come first, as following may be shorter.
        const bool upper = i < following.size() && is_upper(following[i]);
        out[i] = upper ? to_upper(out[i]) : to_lower(out[i]);
    }
    return out;
}
