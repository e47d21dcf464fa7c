#pragma once
// Words as the dictionary stores, looks up and compares them.
//
// Normal form: the leading run of ASCII letters and apostrophes, upper-cased, cut to 30
// characters; a run whose first or second character is not a letter becomes empty. So every
// normal-form word starts with two letters, and those two letters name its bucket.
//
// Word order: bytes compared as unsigned values, the shorter word first where one is the start of
// the other. The apostrophe (39) therefore sorts before every letter.

#include <string>
#include <string_view>

constexpr int max_word_length = 30;
constexpr int letters = 26;
constexpr int bucket_count = letters * letters;

// Rewrites word in normal form; returns its new length.
int normalise_word(std::string& word);
// The normal form of a word written into `out` (room for max_word_length characters); returns its
// length.
int normal_form(std::string_view word, char* out);

// Negative, zero or positive as a sorts before, equal to or after b.
int compare_words(std::string_view a, std::string_view b);

// The bucket (first letter * 26 + second letter, A = 0) of a word that begins with two upper-case
// letters; -1 for any other word.
int bucket_of(std::string_view word);

constexpr bool is_ascii_letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// An ASCII letter or an apostrophe.
constexpr bool is_word_character(char c)
{
    return is_ascii_letter(c) || c == '\'';
}

constexpr char ascii_upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char ascii_lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
