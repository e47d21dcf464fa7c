#pragma once
// Passing over the records of a code stream (see code_slices.h) a block of 64 codes at a time, with
// the processor's 16-byte vector operations where it has them: each block's end codes, "#" codes
// and counts are found for all its codes at once.

#include "spell/code_slices.h"

#include <cstdint>
#include <string_view>

// Whether this processor can; without, a scan takes its records one by one.
bool records_passed_at_once();

// The records from the one that starts at `at` on that sort below a word looked for, passed over
// while each is a shared-prefix record that keeps more than `common` characters of the one before
// (a count above it, and not the end code, "#" or the apostrophe, which keep none): the first
// `common` characters of the record before are the word's, and so are theirs. A record that keeps
// n <= `common` and whose next character sorts below the word's character n is below the word as
// well, and is passed too, n then being the common start. Gives the start of the first record that
// may not be below, the end codes of its block (bit 63 - i for code i of the block), the common
// start then, and how many records were passed: it stops once `most` have been. Next is -1 when a
// block cannot be read. Only when records_passed_at_once().
struct PassedRecords {
    int64_t next = -1;
    int64_t records = 0;
    uint64_t ends = 0;
    int common = 0;
};
PassedRecords pass_records_below(CodeSlices& stream, int64_t at, std::string_view word, int common, int64_t most);
