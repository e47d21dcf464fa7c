#pragma once
// The 5408-byte head of the main dictionary "SCRIVLET.DIC": two tables of 676 little-endian
// signed 32-bit integers, one entry per bucket (f, s) at 4 * (26f + s).
//
//   offset    0  bucket_start  code index of the first record of the bucket (0 when empty)
//   offset 2704  bucket_total  words in all buckets up to and including this one
//   offset 5408  the code stream
//
// A dictionary with no words is 5408 zero bytes.

#include "spell/word.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int dictionary_header_size = 2 * 4 * bucket_count;

struct DictionaryHeader {
    std::array<int32_t, bucket_count> bucket_start{};
    std::array<int32_t, bucket_count> bucket_total{};
};

// Decodes the header from the first bytes of a file; missing bytes read as zero.
DictionaryHeader decode_header(std::string_view bytes);
// Writes the header's 5408 bytes over the start of out (which must hold at least that many).
void encode_header(const DictionaryHeader& header, std::string& out);

// Single entries read straight from the header's bytes (a lookup needs only three of them).
int32_t header_bucket_start(std::string_view header_bytes, int bucket);
int32_t header_bucket_total(std::string_view header_bytes, int bucket);

// The number of words of a bucket; 0 for a damaged table that would give a negative count.
int64_t bucket_word_count(const DictionaryHeader& header, int bucket);

// A bucket's two letters ("AA" to "ZZ"), for messages.
std::string bucket_name(int bucket);

// What is wrong with the tables themselves, "" when nothing: a negative start, or word totals
// that are negative or fall from one bucket to the next (no count of words can be read from them).
std::string header_damage(const DictionaryHeader& header);
