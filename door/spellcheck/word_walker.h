#pragma once
// The walk of the spell check over the message bytes: from a position to the start of the next
// word that is not known. Words are runs of ASCII letters and apostrophes that begin with a letter;
// what the walk passes over is everything else:
//  - a Ctrl-A code (byte 1 and the byte after it), so that the code letter never starts a word;
//  - every line that is a quote line (a ">" among its first five characters), from its first
//    letter to just past the next LF: quoted text is the other writer's spelling;
//  - the first 30 letters of a longer run of letters, which are not looked up; the rest of the
//    run is taken as a word of its own;
//  - a word that holds a letter CP437 has beyond ASCII (é, ü, ß), whole: the dictionary knows
//    none, and its ASCII pieces are no words.
// The walk never goes past the end of the text, also when it starts there.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whether a word (as written, at most 30 characters) passes: known, or skipped by the caller.
using WordPasses = std::function<bool(std::string_view word)>;

// The position of the first character of the next word at or after position that does not pass;
// nothing when the rest of the text holds none.
std::optional<uint32_t> find_next_misspelled(std::string_view text, uint32_t position,
                                             const WordPasses& passes);

// Each word the walk from the start of the text would look up, in normal form (those of fewer than
// three characters left out), so that they can be looked up ahead all at once.
void for_each_word_to_look_up(std::string_view text, const std::function<void(std::string_view normal)>& visit);

// The word that starts at position: its letters and apostrophes, at most 30 of them.
std::string word_at(std::string_view text, uint32_t position);
