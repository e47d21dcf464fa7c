#pragma once
// Finding a text in the message. The comparison ignores the case of the letters A to Z and takes
// every soft return (a lone LF) of the text as a space, so a phrase that word wrap broke over two
// lines is found as it was typed; a hard return (CR LF) never matches, since the searched text
// cannot hold a CR.

#include "door/text/text_store.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The first position at or after from where the text matches wanted; none when there is none
// before the end of the text (there is no wrap-around) or wanted is empty.
std::optional<uint32_t> find_text(const TextStore& text, uint32_t from, std::string_view wanted);
// Whether the text matches wanted at this position.
bool text_matches_at(const TextStore& text, uint32_t position, std::string_view wanted);
// The first space, CR or LF at or after the position, or the end of the text: where Find Again
// and Ctrl-D start, so that the word under the cursor (normally the last match) is passed over.
uint32_t end_of_word(const TextStore& text, uint32_t position);
