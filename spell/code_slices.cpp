#include "spell/code_slices.h"

#include "spell/code_table.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {
// A slice is this many blocks (about 48 KB).
constexpr int64_t slice_blocks = 1024;

int64_t codes_in(int64_t bytes) { return bytes / 3 * 4 + bytes % 3; }
} // namespace

CodeSlices::CodeSlices(int fd, int64_t offset, int64_t bytes)
    : fd_(fd), offset_(offset), file_bytes_(std::max<int64_t>(bytes, 0)), codes_(codes_in(file_bytes_))
{
}

const unsigned char* CodeSlices::block(int64_t number, int64_t keep)
{
    // A record longer than a slice: its start is let go, and found again by codes_at().
    if (number - keep >= slice_blocks || keep > number)
        keep = number;
    if (keep < first_ || number >= first_ + held_) {
        // From `keep` on, as far as a slice reaches but not much beyond the end of the file.
        const int64_t blocks_in_file = (file_bytes_ + block_bytes - 1) / block_bytes;
        load(keep, std::max(number - keep + 1, std::min(slice_blocks, blocks_in_file - keep + 1)));
    }
    return bytes_.data() + (number - first_) * block_bytes;
}

void CodeSlices::load(int64_t first, int64_t count)
{
    const auto size = static_cast<std::size_t>(count * block_bytes + slack_bytes);
    if (bytes_.size() < size)
        bytes_.resize(size);
    first_ = first;
    held_ = count;
    const int64_t begin = first * block_bytes;
    const int64_t wanted = std::clamp<int64_t>(file_bytes_ - begin, 0, static_cast<int64_t>(size));
    int64_t got = 0;
    while (got < wanted) {
        const ssize_t read = ::pread(fd_, bytes_.data() + got, static_cast<std::size_t>(wanted - got),
                                     static_cast<off_t>(offset_ + begin + got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0) {
            // The codes end where the bytes read end, as at the end of the file.
            codes_ = std::min(codes_, codes_in(begin + got));
            break;
        }
        got += read;
    }
    std::fill(bytes_.begin() + got, bytes_.begin() + static_cast<std::ptrdiff_t>(size), static_cast<unsigned char>(0));
    read_as_end_codes_from(codes_, size);
}

// Writes end codes over the codes held from an index on: a few codes one at a time up to a multiple
// of four, then three bytes at a time (four end codes are the bytes 6D B6 DB).
void CodeSlices::read_as_end_codes_from(int64_t index, std::size_t size)
{
    const int64_t held_codes = static_cast<int64_t>(size) * 8 / 6;
    int64_t code = std::max(index - first_ * 64, int64_t{0});
    for (; code % 4 != 0 && code < held_codes; ++code)
        for (int bit = 0; bit < 6; ++bit) {
            const int64_t at = code * 6 + bit;
            const auto mask = static_cast<unsigned char>(0x80u >> (at % 8));
            if ((static_cast<unsigned>(end_of_record_code) >> (5 - bit)) & 1u)
                bytes_[static_cast<std::size_t>(at / 8)] |= mask;
            else
                bytes_[static_cast<std::size_t>(at / 8)] &= static_cast<unsigned char>(~mask);
        }
    static constexpr unsigned char four_end_codes[3] = {0x6D, 0xB6, 0xDB};
    for (auto byte = static_cast<std::size_t>(code / 4 * 3); byte < size; ++byte)
        bytes_[byte] = four_end_codes[byte % 3];
}
