#pragma once
// The code stream of a dictionary file, read a slice at a time as a scan goes through it: a check
// holds at most one slice (about 48 KB) of the file at a time, whatever the file holds. The stream
// is seen in blocks of 64 codes (48 bytes): block n holds codes 64n to 64n + 63, the first in the
// top six bits of its first byte. The slice held is a run of whole blocks and the 16 bytes after
// the last of them, so that an eight-byte read from any byte of a block held stays within what is
// held.
//
// Every code whose six bits all lie in the bytes of the file counts, as CodeReader gives them: four
// codes from every three bytes, and one or two whole codes from the last one or two bytes. From the
// first code that does not count on, the stream reads as end codes: a record cut by the end of the
// file then ends there, and a scan tells it by the index of its end code.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Eight bytes as one number, the first in the top byte.
inline uint64_t big_endian_at(const unsigned char* bytes)
{
    uint64_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    if constexpr (std::endian::native == std::endian::little)
        value = __builtin_bswap64(value);
    return value;
}

class CodeSlices {
public:
    // The stream is the `bytes` bytes from `offset` on of an open file (which stays open meanwhile).
    CodeSlices(int fd, int64_t offset, int64_t bytes);

    // An end code at or after this index is the end of the file: the codes the file holds, fewer
    // when a read has come to the end of the file or failed before the size it had.
    int64_t codes() const { return codes_; }

    // The 48 bytes of block `number` (0 or more) and the 16 after them, valid until the next call.
    // The blocks from `keep` on (keep <= number) are held with it where they fit in one slice: a
    // scan keeps the start of a record while it looks for the record's end. Of a record longer
    // than a slice only the blocks from the one asked for on are held.
    const unsigned char* block(int64_t number, int64_t keep);

    // Nine codes from a code index on, the first in the top six bits: code j of the window is
    // (window >> (58 - 6j)) & 63. The block of the index must be held.
    uint64_t window(int64_t index) const
    {
        const int64_t bit = (index - first_ * 64) * 6;
        return big_endian_at(bytes_.data() + bit / 8) << (bit % 8);
    }
    // The same where the block may no longer be held (the start of a record longer than a slice,
    // which the slice has left behind): the slice is then read from that block on.
    uint64_t codes_at(int64_t index)
    {
        block(index / 64, index / 64);
        return window(index);
    }

    static constexpr int64_t block_bytes = 48;
    static constexpr int64_t slack_bytes = 16;

private:
    void load(int64_t first, int64_t count);
    void read_as_end_codes_from(int64_t index, std::size_t size);

    int fd_;
    int64_t offset_;
    int64_t file_bytes_; // of the stream, as the file's size gives it
    int64_t codes_;
    int64_t first_ = 0; // the first block held
    int64_t held_ = 0;  // how many blocks are held
    std::vector<unsigned char> bytes_;
};
