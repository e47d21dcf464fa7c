#pragma once
// Passing over the records of a code stream (see code_slices.h) a block of 64 codes at a time, with
// the processor's 16-byte vector operations where it has them: each block's end codes, "#" codes
// and counts are found for all its codes at once.

#include "spell/code_slices.h"

#include <cstdint>

// Whether this processor can; without, a scan takes its records one by one.
bool records_passed_at_once();

// The records from the one that starts at `at` on, passed over while each is a shared-prefix
// record that keeps more than `common` characters of the one before (a count above it, and not
// the end code, "#" or the apostrophe, which keep none). Gives the start of the first that is not,
// or may not be (a count in the next block is not looked at); the end codes of its block (bit
// 63 - i for code i of the block); and how many records were passed: it stops once `most` have
// been. Next is -1 when a block cannot be read. Only when records_passed_at_once().
struct PassedRecords {
    int64_t next = -1;
    int64_t records = 0;
    uint64_t ends = 0;
};
PassedRecords pass_records_keeping_more(CodeSlices& stream, int64_t at, int common, int64_t most);
