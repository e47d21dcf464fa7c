/*
 * Converts the two header tables between their bytes and arrays of integers, and derives from them
 * what callers ask for: a bucket's word count, its name and whether the tables make sense.
 * Decoding accepts any length of input and any values; header_damage is the separate step that
 * judges them.
 */
#include "spell/dictionary_header.h"

namespace {
constexpr int table_size = 4 * bucket_count;

// Each byte goes through unsigned char so that values from 0x80 up do not spread their sign into
// the higher bytes. The bytes 2C 01 00 00 give 300.
int32_t read_int32(std::string_view bytes, std::size_t at)
{
    uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t index = at + i;
        const uint32_t byte = index < bytes.size() ? static_cast<unsigned char>(bytes[index]) : 0;
        value |= byte << (8 * i);
    }
    return static_cast<int32_t>(value);
}

void write_int32(int32_t value, std::string& out, std::size_t at)
{
    const auto bits = static_cast<uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
}
} // namespace

int32_t header_bucket_start(std::string_view header_bytes, int bucket)
{
    return read_int32(header_bytes, 4 * static_cast<std::size_t>(bucket));
}

int32_t header_bucket_total(std::string_view header_bytes, int bucket)
{
    return read_int32(header_bytes, table_size + 4 * static_cast<std::size_t>(bucket));
}

DictionaryHeader decode_header(std::string_view bytes)
{
    DictionaryHeader header;
    for (std::size_t b = 0; b < bucket_count; ++b) {
        header.bucket_start[b] = read_int32(bytes, 4 * b);
        header.bucket_total[b] = read_int32(bytes, table_size + 4 * b);
    }
    return header;
}

void encode_header(const DictionaryHeader& header, std::string& out)
{
    for (std::size_t b = 0; b < bucket_count; ++b) {
        write_int32(header.bucket_start[b], out, 4 * b);
        write_int32(header.bucket_total[b], out, table_size + 4 * b);
    }
}

// Totals of 3, 3 and 5 give the first three buckets 3, 0 and 2 words. The subtraction is done in
// 64 bits, so extreme totals in a damaged table cannot overflow it.
int64_t bucket_word_count(const DictionaryHeader& header, int bucket)
{
    if (bucket < 0 || bucket >= bucket_count)
        return 0;
    const auto index = static_cast<std::size_t>(bucket);
    const int64_t before = index == 0 ? 0 : header.bucket_total[index - 1];
    const int64_t count = header.bucket_total[index] - before;
    return count < 0 ? 0 : count;
}

// Bucket 27 is "BB": 27 / 26 and 27 % 26 are both 1.
std::string bucket_name(int bucket)
{
    if (bucket < 0 || bucket >= bucket_count)
        return "??";
    return {static_cast<char>('A' + bucket / letters), static_cast<char>('A' + bucket % letters)};
}

std::string header_damage(const DictionaryHeader& header)
{
    int32_t before = 0;
    for (int b = 0; b < bucket_count; ++b) {
        const auto index = static_cast<std::size_t>(b);
        if (header.bucket_start[index] < 0)
            return "the header gives bucket " + bucket_name(b) + " a negative start";
        if (header.bucket_total[index] < 0)
            return "the header gives bucket " + bucket_name(b) + " a negative word total";
        // Equal totals are accepted, since an empty bucket repeats the total before it.
        if (header.bucket_total[index] < before)
            return "the header's word totals fall at bucket " + bucket_name(b);
        before = header.bucket_total[index];
    }
    return {};
}
