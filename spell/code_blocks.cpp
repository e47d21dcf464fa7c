#include "spell/code_blocks.h"

#include "spell/code_table.h"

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

// Sixteen codes from each twelve bytes, as in base64's encoding: each group of three bytes is
// spread over a 32-bit lane, and two multiplies move its four six-bit fields to four bytes. The
// last load reads four bytes past the block, which the slice holds.
SIXTEEN_CODES BlockVectors block_vectors(const unsigned char* block)
{
    const __m128i spread = _mm_set_epi8(10, 11, 9, 10, 7, 8, 6, 7, 4, 5, 3, 4, 1, 2, 0, 1);
    const __m128i reverse = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    BlockVectors vectors;
    for (int group = 0; group < 4; ++group) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 12 * group));
        const __m128i lanes = _mm_shuffle_epi8(bytes, spread);
        const __m128i high =
            _mm_mulhi_epu16(_mm_and_si128(lanes, _mm_set1_epi32(0x0fc0fc00)), _mm_set1_epi32(0x04000040));
        const __m128i low =
            _mm_mullo_epi16(_mm_and_si128(lanes, _mm_set1_epi32(0x003f03f0)), _mm_set1_epi32(0x01000010));
        vectors.codes[group] = _mm_shuffle_epi8(_mm_or_si128(high, low), reverse);
    }
    return vectors;
}

// The codes of a block that a test picks out, bit 63 - i for code i.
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
} // namespace

// A record starts after each end code, and at `at`; it stops the pass unless it opens with "#"
// and the code after that keeps enough, or what follows its count is below the word. Ends are
// counted up to the first start that stops it.
SIXTEEN_CODES PassedRecords pass_records_below(CodeSlices& stream, int64_t at, std::string_view word, int common,
                                             int64_t most)
{
    PassedRecords passed;
    uint64_t from = ~0ull >> (at % 64);           // the codes from `at` on
    uint64_t starts = (1ull << 63) >> (at % 64); // a record starts at `at`
    for (int64_t k = at / 64;; ++k) {
        const unsigned char* block = stream.block(k, k);
        if (block == nullptr)
            return passed;
        const BlockVectors vectors = block_vectors(block);
        const uint64_t all_ends = codes_equal(vectors, end_of_record_code);
        const uint64_t prefixes = codes_equal(vectors, prefix_code);
        uint64_t keeping = counts_keeping_more(vectors, common);
        starts = (starts | all_ends >> 1) & from;
        const uint64_t ends = all_ends & from;
        for (;;) {
            const uint64_t stops = starts & ~(prefixes & keeping << 1);
            if (stops == 0)
                break;
            const int stop = __builtin_clzll(stops);
            if (stop <= 61 && (prefixes << stop) >> 63 != 0) {
                // The count and the character after it, both in this block.
                const int bit = (stop + 1) * 6;
                const uint64_t two = big_endian_at(block + bit / 8) << (bit % 8) >> 52;
                const int count = static_cast<int>(two >> 6);
                const int next = static_cast<int>(two & 63);
                // A count that keeps characters keeps no more than `common` here, as it stopped the pass.
                const bool kept = kept_characters(count) >= 0;
                const auto at_count = static_cast<std::size_t>(count);
                if (kept && next != end_of_record_code && at_count < word.size() &&
                    static_cast<unsigned char>(char_of_code(next)) < static_cast<unsigned char>(word[at_count])) {
                    common = count;
                    keeping = counts_keeping_more(vectors, common);
                    starts &= ~0ull >> (stop + 1); // the records after it
                    continue;
                }
            }
            passed.records += __builtin_popcountll(stop == 0 ? 0 : ends >> (64 - stop));
            passed.next = k * 64 + stop;
            passed.ends = all_ends;
            passed.common = common;
            return passed;
        }
        passed.records += __builtin_popcountll(ends);
        if (passed.records >= most) {
            passed.next = (k + 1) * 64;
            return passed;
        }
        starts = all_ends << 63; // an end code last in the block: a record starts the next one
        from = ~0ull;
    }
}
#undef SIXTEEN_CODES
#else
bool records_passed_at_once() { return false; }

PassedRecords pass_records_below(CodeSlices&, int64_t, std::string_view, int, int64_t) { return {}; }
#endif
