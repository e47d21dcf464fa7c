#include "spell/code_blocks.h"

#include "spell/code_table.h"

#include <bit>

namespace {
// A six-bit value in each of the first codes of a 64-bit window (code j in bits 58 - 6j up).
constexpr uint64_t lane_pattern(uint64_t lane, int codes)
{
    uint64_t pattern = 0;
    for (int j = 0; j < codes; ++j)
        pattern |= lane << (58 - 6 * j);
    return pattern;
}

// Four bits six apart (bits 0, 6, 12, 18) brought together as bits 0 to 3. Multiplying by 0x8421
// (bits 0, 5, 10, 15) puts a copy of bit 6a at bit 6a + 5b for each b from 0 to 3: the sixteen
// copies land on sixteen different bits, so nothing carries, and those at 15 to 18 are bit 0 from
// b = 3, bit 6 from b = 2, bit 12 from b = 1 and bit 18 from b = 0.
uint64_t gather_four(uint64_t spread)
{
    return ((spread & 0x41041u) * 0x8421u) >> 15 & 0xFu;
}

// Which of the eight codes held by six bytes are the end code, the first in the top bit. After the
// xor with eight end codes, a code is the end code when all its six bits are zero: its low five
// bits added to 31 carry into its top bit unless they are all zero (and never on into the next
// code), so the top bit of (low five + 31) | code | 31 is clear only for a zero code.
uint64_t end_codes_of_group(const unsigned char* bytes)
{
    constexpr uint64_t tops = lane_pattern(0x20u, 8);
    constexpr uint64_t lows = lane_pattern(0x1Fu, 8);
    constexpr uint64_t ends = lane_pattern(static_cast<uint64_t>(end_of_record_code), 8);
    const uint64_t codes = big_endian_at(bytes) ^ ends;
    const uint64_t zero = (~(((codes & lows) + lows) | codes | lows) & tops) >> 21; // code j at bit 42 - 6j
    return gather_four(zero >> 24) << 4 | gather_four(zero);
}
} // namespace

uint64_t end_codes_of_block(const unsigned char* block)
{
    uint64_t ends = 0;
    for (int group = 0; group < 8; ++group)
        ends = ends << 8 | end_codes_of_group(block + 6 * group);
    return ends;
}

int64_t EndCodes::next(int64_t keep)
{
    while (pending_ == 0) {
        if (block_read_) {
            ++block_;
            first_code_ = 0;
        }
        pending_ = end_codes_of_block(stream_.block(block_, keep)) & ~0ull >> first_code_;
        block_read_ = true;
    }
    const int code = std::countl_zero(pending_);
    pending_ &= ~(1ull << 63 >> code);
    return block_ * 64 + code;
}

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

// The code below is built for SSSE3 and the population count, and runs only where the processor
// has both (Intel's since 2008, AMD's since 2011; the others take the records one by one).
#define SIXTEEN_CODES __attribute__((target("ssse3,popcnt")))

bool records_passed_at_once()
{
    static const bool supported = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
    return supported;
}

namespace {
// The 64 codes of a block, one to a byte, sixteen to a vector, each vector's in reverse order
// (its first code in its top byte), so that a byte mask has the first code in its top bit.
struct BlockVectors {
    __m128i codes[4];
};

// Sixteen codes from each twelve bytes, as base64 decoders do. Three bytes b0 b1 b2 hold four codes
// c0 c1 c2 c3. The shuffle makes each 32-bit lane the bytes b1 b0 b2 b1, that is two 16-bit halves
// b0b1 (c0 in bits 15-10, c1 in 9-4) and b1b2 (c2 in bits 11-6, c3 in 5-0). A multiply keeping the
// high half moves c0 and c2 down to bits 0-5 (times 2^6 and 2^10), one keeping the low half moves
// c1 and c3 up to bits 8-13 (times 2^4 and 2^8): the lane's bytes are then c0, c1, c2, c3. The last
// load reads four bytes past the block, which the slice holds.
SIXTEEN_CODES BlockVectors block_vectors(const unsigned char* block)
{
    const __m128i spread = _mm_set_epi8(10, 11, 9, 10, 7, 8, 6, 7, 4, 5, 3, 4, 1, 2, 0, 1);
    const __m128i reverse = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    BlockVectors vectors;
    for (int group = 0; group < 4; ++group) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 12 * group));
        const __m128i lanes = _mm_shuffle_epi8(bytes, spread);
        const __m128i even =
            _mm_mulhi_epu16(_mm_and_si128(lanes, _mm_set1_epi32(0x0fc0fc00)), _mm_set1_epi32(0x04000040));
        const __m128i odd =
            _mm_mullo_epi16(_mm_and_si128(lanes, _mm_set1_epi32(0x003f03f0)), _mm_set1_epi32(0x01000010));
        vectors.codes[group] = _mm_shuffle_epi8(_mm_or_si128(even, odd), reverse);
    }
    return vectors;
}

// The codes of a block that a test picks out, as a mask.
template <typename Test> SIXTEEN_CODES uint64_t block_mask(const BlockVectors& vectors, Test test)
{
    uint64_t mask = 0;
    for (int group = 0; group < 4; ++group)
        mask |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(test(vectors.codes[group]))))
                << (48 - 16 * group);
    return mask;
}

SIXTEEN_CODES uint64_t codes_equal(const BlockVectors& vectors, int code)
{
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(code));
    return block_mask(vectors, [wanted](__m128i codes) SIXTEEN_CODES { return _mm_cmpeq_epi8(codes, wanted); });
}

// The codes that as the count of a shared-prefix record keep more than `common` characters: above
// it, but for the end code, "#" and the apostrophe, which keep none.
SIXTEEN_CODES uint64_t counts_keeping_more(const BlockVectors& vectors, int common)
{
    const __m128i kept = _mm_set1_epi8(static_cast<char>(common));
    const __m128i below_marks = _mm_set1_epi8(static_cast<char>(end_of_record_code - 1));
    const __m128i last_mark = _mm_set1_epi8(static_cast<char>(apostrophe_code));
    return block_mask(vectors, [&](__m128i codes) SIXTEEN_CODES {
        const __m128i marks = _mm_andnot_si128(_mm_cmpgt_epi8(codes, last_mark), _mm_cmpgt_epi8(codes, below_marks));
        return _mm_andnot_si128(marks, _mm_cmpgt_epi8(codes, kept));
    });
}

// What the pass looks at in a block.
struct BlockMarks {
    uint64_t ends;     // the end codes
    uint64_t prefixes; // the "#" codes
    uint64_t keeping;  // the codes that as a count keep more than the common start
};

SIXTEEN_CODES BlockMarks marks_of(const BlockVectors& vectors, int common)
{
    return {codes_equal(vectors, end_of_record_code), codes_equal(vectors, prefix_code),
            counts_keeping_more(vectors, common)};
}

// The count of the shared-prefix record that starts at code `start` of a block when the character
// after the count sorts below the word's character at the count's place, the record then sorting
// below the word as well (for a count that keeps no more than the common start); else -1. Also -1
// where the count and that character do not both lie in the block.
int count_of_record_below(const unsigned char* block, int start, std::string_view word)
{
    if (start > 61)
        return -1;
    const int bit = (start + 1) * 6;
    const uint64_t two = big_endian_at(block + bit / 8) << (bit % 8) >> 52; // the count and the next
    const int count = static_cast<int>(two >> 6);
    const int next = static_cast<int>(two & 63);
    if (kept_characters(count) < 0 || next == end_of_record_code || static_cast<std::size_t>(count) >= word.size())
        return -1;
    const bool below = static_cast<unsigned char>(char_of_code(next)) <
                       static_cast<unsigned char>(word[static_cast<std::size_t>(count)]);
    return below ? count : -1;
}

// The first of the record starts given that stops the pass, or -1. A record passes when it opens
// with "#" and its count keeps more than `common` (the count's bit moved up one to its "#"), or when
// count_of_record_below() finds it below: `common` then becomes its count.
SIXTEEN_CODES int first_stop(const unsigned char* block, const BlockVectors& vectors, BlockMarks& marks,
                             uint64_t starts, std::string_view word, int& common)
{
    for (;;) {
        const uint64_t stops = starts & ~(marks.prefixes & marks.keeping << 1);
        if (stops == 0)
            return -1;
        const int stop = std::countl_zero(stops);
        const bool shared = (marks.prefixes << stop) >> 63 != 0;
        const int count = shared ? count_of_record_below(block, stop, word) : -1;
        if (count < 0)
            return stop;
        common = count;
        marks.keeping = counts_keeping_more(vectors, common);
        starts &= ~0ull >> (stop + 1); // the records after it
    }
}
} // namespace

// A record starts at `at` and after each end code; the pass goes from block to block until a
// record stops it, counting the end codes before that record as the records passed.
SIXTEEN_CODES PassedRecords pass_records_below(CodeSlices& stream, int64_t at, std::string_view word, int common,
                                               int64_t most)
{
    PassedRecords passed;
    passed.common = common;
    uint64_t from = ~0ull >> (at % 64);          // the codes from `at` on
    uint64_t starts = (1ull << 63) >> (at % 64); // a record starts at `at`
    for (int64_t number = at / 64;; ++number) {
        const unsigned char* block = stream.block(number, number);
        const BlockVectors vectors = block_vectors(block);
        BlockMarks marks = marks_of(vectors, passed.common);
        starts = (starts | marks.ends >> 1) & from;
        const uint64_t ends = marks.ends & from;
        const int stop = first_stop(block, vectors, marks, starts, word, passed.common);
        if (stop >= 0) {
            passed.records += std::popcount(stop == 0 ? 0 : ends >> (64 - stop));
            passed.next = number * 64 + stop;
            passed.ends = marks.ends;
            return passed;
        }
        passed.records += std::popcount(ends);
        if (passed.records >= most) {
            passed.next = (number + 1) * 64;
            return passed;
        }
        starts = marks.ends << 63; // an end code last in the block: a record starts the next one
        from = ~0ull;
    }
}
#undef SIXTEEN_CODES
#else
bool records_passed_at_once() { return false; }

PassedRecords pass_records_below(CodeSlices&, int64_t, std::string_view, int, int64_t) { return {}; }
#endif
