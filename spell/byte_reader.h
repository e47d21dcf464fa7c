#pragma once
// Reads bytes one at a time from an open file (through a block buffer) or from memory, so that
// decoding a dictionary bucket or a word file costs one system call per block, not per byte.
// A read error is kept: the reader then behaves as if at the end, and failed() tells the two apart.

#include <cstdint>
#include <string>
#include <string_view>
#include <memory>

class ByteReader {
public:
    explicit ByteReader(int fd);                 // the descriptor stays owned by the caller
    explicit ByteReader(std::string_view bytes); // the bytes must outlive the reader

    // Positions the reader at a byte offset from the start; false when that cannot be done.
    bool seek(int64_t offset);
    // The next byte (0-255), or -1 at the end or after an error.
    int next()
    {
        if (fd_ < 0)
            return position_ < memory_.size() ? static_cast<unsigned char>(memory_[position_++]) : -1;
        return position_ < filled_ ? buffer_[position_++] : next_block();
    }
    // Copies up to count bytes; returns how many there were.
    std::size_t read(char* out, std::size_t count);
    bool failed() const { return error_ != 0; }
    int error() const { return error_; } // errno of the failure, 0 when none

private:
    bool fill();
    int next_block(); // the first byte of the next block, or -1

    int fd_ = -1;
    std::string_view memory_;
    std::unique_ptr<unsigned char[]> buffer_;
    std::size_t position_ = 0; // next byte within buffer_ (or memory_)
    std::size_t filled_ = 0;   // bytes held in buffer_
    int64_t buffer_start_ = 0; // file offset of buffer_[0]
    bool at_end_ = false;
    int error_ = 0;
};
