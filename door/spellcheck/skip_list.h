#pragma once
// The words the caller chose to skip for the rest of a spell check ("SkipAll"): at most 25, each
// kept as written in the text (at most 30 characters), and matched against the text's words
// ignoring the case of ASCII letters. The list is emptied at the start of every check.

#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t skip_list_capacity = 25;

bool skip_list_holds(const std::vector<std::string>& list, std::string_view word);
// False, and the list unchanged, when it is full. A longer word is kept by its first 30 characters.
bool add_to_skip_list(std::vector<std::string>& list, std::string_view word);
