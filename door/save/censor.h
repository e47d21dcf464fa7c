#pragma once
// CENSOR.DAT: words (one a line, spaces included) masked with asterisks when a public message is
// saved. A word matches only at the start of the text or right after a non-letter and only when
// no letter follows it, so "dam" masks "Dam." but neither "damage" nor "Amsterdam". Ctrl-A codes
// inside a match are stepped over and kept; a soft return is read as a space and kept, so a word
// split by word wrap is still found.

#include "common/file_io.h"
#include "door/context/door_context.h"

#include <string>
#include <string_view>

// The list from the file's text (already read in text mode): at most the first 25000 bytes,
// the first 250 lines; empty lines mask nothing and are left out.
CensorList parse_censor_list(std::string_view file_text);

// external_dir + "CENSOR.DAT"; an empty list when it cannot be read.
CensorList load_censor_list(const std::string& external_dir, const Sleeper& sleep);

// Masks every word of the list in the text bytes (the text store's vocabulary), in place.
void censor_text(std::string& text, const CensorList& list);
