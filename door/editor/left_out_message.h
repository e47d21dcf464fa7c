#pragma once
// A file, an upload, a block or a draft that did not fit the message is never cut without a word:
// the prompt line says how many of its lines were left out, with the bell, for a few seconds.

#include "door/context/door_context.h"

#include <string>
#include <string_view>

constexpr uint32_t left_out_message_ms = 3000;

// " The message is full: 12 lines of the file were left out." (what: "the file").
std::string left_out_text(LinesLeftOut left_out, std::string_view what);

// Says so when anything was left out; the caller redraws its prompt line afterwards.
void tell_left_out(DoorContext& door, LinesLeftOut left_out, std::string_view what);
