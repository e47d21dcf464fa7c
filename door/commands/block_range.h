#pragma once
// Which bytes a marked block holds. A block runs from the text position of its first marked
// character to that of its last, both included, with two exceptions at the edges: the text's final
// byte (the soft return before the NUL) never belongs to a block, and a block whose last character
// is the CR of a hard return takes the LF with it, so that a whole paragraph end is copied.

#include "door/text/text_store.h"

#include <cstdint>

struct BlockRange {
    uint32_t start = 0;
    uint32_t length = 0; // 0: nothing was marked (both marks on the text's final byte)
};

// The block between the marked first and last positions (last at or after first, both inside the
// text), as it is copied, cut or erased.
BlockRange marked_block(const TextStore& text, uint32_t first, uint32_t last);
