#pragma once
// A rough key of how a word sounds, so that words spelled in different ways but said alike meet:
// apostrophes go, spellings of one sound become one letter (PH and F, C and K and Q, SCH and SK,
// Z and S, the silent K of KN, W of WR, P of PS and G of GN), every run of vowels (Y counts as
// one) becomes a single "*", and a letter doubled counts once. (X stays X: a key slip to or from
// it is as common as KS written for it.) So RECIEVE and RECEIVE
// both give "R*K*V*", FONE and PHONE "F*N*", and TOMMOROW and TOMORROW "T*M*R*W".

#include <string>
#include <string_view>

// The key of a normal-form word.
std::string sound_key(std::string_view word);
