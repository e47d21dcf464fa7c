#pragma once
// Putting one quoted line into the message: the line (ending in CR LF) goes in front of a text
// line as it stands, without word wrap. A line from QUOTES.TXT may hold LF or byte 255 and so
// become more than one text line.

#include "door/text/text_store.h"

#include <string_view>

// Inserts the line before text line insertion. Refused (0, nothing changed) when the line count
// has reached max_lines or the result would exceed the capacity or max_lines; otherwise returns
// the number of text lines added. The editor's cursor keeps designating the same text: when it
// stands on or below the insertion line it moves down by the lines added.
int insert_quoted_line(TextStore& text, EditCursor& cursor, int insertion, std::string_view line);
