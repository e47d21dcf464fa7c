/*
 * Brings words into normal form, compares them and numbers their buckets. The functions depend on
 * each other's results: bucket_of accepts only upper-case letters, so a word has to be normalised
 * before its bucket is asked for.
 */
#include "spell/word.h"

#include <algorithm>

// One pass upper-cases the leading run, as far as 30 characters; `out` may be the word itself.
int normal_form(std::string_view word, char* out)
{
    const std::size_t most = std::min(word.size(), static_cast<std::size_t>(max_word_length));
    std::size_t length = 0;
    while (length < most && is_word_character(word[length])) {
        out[length] = ascii_upper(word[length]);
        ++length;
    }
    // The length test comes first, so out[0] and out[1] are read only after the loop has written
    // them. For o'clock the second letter test fails and 0 is returned although out already holds
    // O'CLOCK; the caller must go by the length.
    if (length < 2 || !is_ascii_letter(out[0]) || !is_ascii_letter(out[1]))
        length = 0;
    return static_cast<int>(length);
}

int normalise_word(std::string& word)
{
    const int length = normal_form(word, word.data()); // each character is read before it is written
    word.resize(static_cast<std::size_t>(length));
    return length;
}

int compare_words(std::string_view a, std::string_view b)
{
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    const char* x_bytes = a.data();
    const char* y_bytes = b.data();
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(x_bytes[i]);
        const auto y = static_cast<unsigned char>(y_bytes[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

int bucket_of(std::string_view word)
{
    if (word.size() < 2)
        return -1;
    const auto in_range = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (!in_range(word[0]) || !in_range(word[1]))
        return -1;
    return (word[0] - 'A') * letters + (word[1] - 'A');
}
