/*
 * Shortens words by the prefix they share with the word before, and expands them again. Both sides
 * carry that previous word: the writer in the caller's string, the reader in word_, where each
 * record overwrites only the tail. Records must therefore be read in the order they were written,
 * without skipping any.
 */
#include "spell/word_record.h"

#include "spell/code_table.h"

namespace {
std::size_t shared_length(std::string_view a, std::string_view b)
{
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}
} // namespace

std::string compress_word(std::string_view word, std::string& previous)
{
    std::size_t n = shared_length(word, previous);
    if (n > static_cast<std::size_t>(largest_prefix_count))
        n = largest_prefix_count;
    std::string record;
    // The mark and the count take two characters, so a shorter prefix saves nothing. CATS after
    // CAT shares 3 and becomes "#DS".
    if (n >= 2) {
        record.push_back(prefix_mark);
        record.push_back(static_cast<char>('A' + n));
        record.append(word.substr(n));
    } else {
        record.assign(word);
    }
    previous.assign(word);
    return record;
}

bool WordReader::append_rest()
{
    for (;;) {
        const int code = codes_.read_code();
        if (code < 0)
            return false;
        if (code == end_of_record_code)
            return true;
        // A full buffer drops the character but reading goes on to the end code, which keeps the
        // next record aligned.
        if (length_ < sizeof word_)
            word_[length_++] = char_of_code(code);
    }
}

bool WordReader::next()
{
    const int first = codes_.read_code();
    if (first < 0)
        return false;
    if (first != prefix_code) {
        length_ = 0;
        if (first == end_of_record_code)
            return true;
        word_[length_++] = char_of_code(first);
        return append_rest();
    }
    const int count = codes_.read_code();
    if (count < 0)
        return false;
    if (count == end_of_record_code) { // "#" alone
        length_ = 0;
        return true;
    }
    // Shortening length_ is enough to keep the prefix, as its characters are still in word_. With
    // CAT there and n = 3, the appended S gives CATS; an n beyond the previous word keeps all of
    // it.
    const int n = kept_characters(count);
    if (n < 0)
        length_ = 0;
    else if (static_cast<std::size_t>(n) < length_)
        length_ = static_cast<std::size_t>(n);
    return append_rest();
}

int write_word(CodeWriter& codes, std::string_view record)
{
    if (record.empty())
        return 0;
    for (char c : record)
        codes.write_code(code_of_char(c));
    codes.write_code(end_of_record_code);
    return static_cast<int>(record.size()) + 1;
}
