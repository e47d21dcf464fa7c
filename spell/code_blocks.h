#pragma once
// Passing over the records of a code stream (see code_slices.h) a block of 64 codes at a time: the
// end codes of each block are found for all its codes at once, with plain 64-bit arithmetic; and
// where the processor has 16-byte vector operations, whole runs of records that sort below a word
// looked for are passed over with them. Within a block, a mask has bit 63 - i for code i.

#include "spell/code_slices.h"

#include <cstdint>
#include <string_view>

// Where the end codes are among the 64 codes of a block (its 48 bytes).
uint64_t end_codes_of_block(const unsigned char* block);

// The end codes of a stream one after the other, found a block at a time as a scan reaches them:
// a check reads only the parts of the buckets up to their last word looked up. From the end of
// the file on the stream reads as end codes, so no search runs far past it.
class EndCodes {
public:
    // The first end code given is the first at or after `from`.
    EndCodes(CodeSlices& stream, int64_t from) : stream_(stream), block_(from / 64), first_code_(static_cast<int>(from % 64))
    {
    }

    // Goes on from a code index whose block's end codes are already known.
    void restart(int64_t from, uint64_t block_ends)
    {
        block_ = from / 64;
        pending_ = block_ends & ~0ull >> (from % 64);
        block_read_ = true;
    }

    // The index of the next end code, with the blocks from `keep` on held where they fit in a slice.
    int64_t next(int64_t keep);

private:
    CodeSlices& stream_;
    int64_t block_;           // the block whose end codes pending_ holds
    int first_code_;          // of the first block, the code to begin at
    bool block_read_ = false; // whether pending_ has been read for block_
    uint64_t pending_ = 0;    // the end codes of block_ not yet given
};

// Whether this processor can pass records a block at a time; without, a scan takes them one by one.
bool records_passed_at_once();

// The records from the one that starts at `at` on that sort below a word looked for, passed over
// while each is a shared-prefix record that keeps more than `common` characters of the one before
// (a count above it, and not the end code, "#" or the apostrophe, which keep none): the first
// `common` characters of the record before are the word's, and the next one sorts below the word's,
// and so do theirs. A record that keeps n <= `common` and whose next character sorts below the
// word's character n is below the word as well, and is passed too, n then being the common start.
// Gives the start of the first record that may not be below, the end codes of its block, the
// common start then, and how many records were passed: it stops once `most` have been. Only when
// records_passed_at_once().
struct PassedRecords {
    int64_t next = 0;
    int64_t records = 0;
    uint64_t ends = 0;
    int common = 0;
};
PassedRecords pass_records_below(CodeSlices& stream, int64_t at, std::string_view word, int common, int64_t most);
