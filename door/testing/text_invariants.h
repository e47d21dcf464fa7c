#pragma once
// The text store's invariants (door/text/text_store.h) as a check that tests and the fuzz targets
// run after every operation.

#include "door/text/text_store.h"

#include <string>

// Empty when every invariant holds, else a description of the first one broken. Checks the five
// invariants, that the table matches the text, and what every operation keeps of the cursor:
// line within the text, 1 <= column <= visible length + 1, top_line >= 0, bottom_line below the
// line count.
std::string check_invariants(const TextStore& text, const EditCursor& cursor);
