#pragma once
// Where a quote line changes colour, so that an edit redraws a quote line only from the first
// character whose colour or byte changed.

#include "door/text/text_store.h"

#include <cstdint>

struct QuoteShape {
    bool quote = false;       // a ">" stands among the line's first five characters
    int last_mark_column = 0; // 1-based column of the line's last ">" (0 when not a quote line)
};

// The shape of the line that starts at this position.
QuoteShape quote_shape_at(const TextStore& text, uint32_t start);
// The first column before edit_column whose colour differs between the two shapes of one line, or
// edit_column when none does.
int first_recoloured_column(const QuoteShape& before, const QuoteShape& after, int edit_column);
