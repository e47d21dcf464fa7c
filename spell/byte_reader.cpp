/*
 * Serves bytes from a descriptor through one block buffer, or straight from memory when fd_ is
 * negative. Reads use up the buffer and call fill for the next block; seek moves within the block
 * or drops it. The first error stays for good and stops both.
 */
#include "spell/byte_reader.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
constexpr std::size_t block_size = 16384;
}

// buffer_start_ begins at 0, so the descriptor is taken to stand at the start of the file.
ByteReader::ByteReader(int fd) : fd_(fd), buffer_(std::make_unique<unsigned char[]>(block_size)) {}

ByteReader::ByteReader(std::string_view bytes) : memory_(bytes) {}

bool ByteReader::seek(int64_t offset)
{
    if (offset < 0 || error_ != 0)
        return false;
    at_end_ = false;
    if (fd_ < 0) {
        // Clamping to the end keeps the subtraction in read from wrapping below zero.
        position_ = offset > static_cast<int64_t>(memory_.size()) ? memory_.size()
                                                                  : static_cast<std::size_t>(offset);
        return true;
    }
    // A seek inside the block already read (the header and the first bucket, say) costs nothing.
    if (offset >= buffer_start_ && offset < buffer_start_ + static_cast<int64_t>(filled_)) {
        position_ = static_cast<std::size_t>(offset - buffer_start_);
        return true;
    }
    position_ = 0;
    // An empty buffer makes the next fill add 0 to buffer_start_, so the new block is recorded at
    // offset.
    filled_ = 0;
    buffer_start_ = offset;
    if (lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
        error_ = errno;
        return false;
    }
    return true;
}

bool ByteReader::fill()
{
    if (at_end_ || error_ != 0)
        return false;
    ssize_t count;
    do {
        count = ::read(fd_, buffer_.get(), block_size);
    } while (count < 0 && errno == EINTR);
    if (count < 0)
        error_ = errno;
    if (count <= 0) {
        at_end_ = true;
        return false;
    }
    // Must come before filled_ changes: it adds the size of the old block, so after a full first
    // block the second starts at 16384.
    buffer_start_ += static_cast<int64_t>(filled_);
    position_ = 0;
    filled_ = static_cast<std::size_t>(count);
    return true;
}

int ByteReader::next_block()
{
    if (!fill())
        return -1;
    return buffer_[position_++];
}

std::size_t ByteReader::read(char* out, std::size_t count)
{
    std::size_t copied = 0;
    while (copied < count) {
        if (fd_ < 0) {
            const std::size_t left = memory_.size() - position_;
            const std::size_t take = left < count - copied ? left : count - copied;
            memory_.copy(out + copied, take, position_);
            position_ += take;
            return copied + take;
        }
        // At the end or after an error the bytes copied so far still count; failed() tells which
        // it was.
        if (position_ >= filled_ && !fill())
            break;
        const std::size_t left = filled_ - position_;
        const std::size_t take = left < count - copied ? left : count - copied;
        std::memcpy(out + copied, buffer_.get() + position_, take);
        position_ += take;
        copied += take;
    }
    return copied;
}
