/*
 * Packs 6-bit codes into bytes and positions a reader among them, both sides keeping a bit offset
 * that cycles through 0, 6, 4 and 2.
 */
#include "spell/code_stream.h"

bool CodeReader::seek_code(int64_t index)
{
    // Until the seek succeeds there is no current byte, so read_code gives -1 after a failure.
    current_ = -1;
    offset_ = 0;
    if (index < 0)
        return false;
    // Code 5 starts at bit 30, which is byte 3, bit offset 6.
    const int64_t bits = index * 6;
    if (!input_.seek(base_ + bits / 8))
        return false;
    offset_ = static_cast<int>(bits % 8);
    current_ = input_.next();
    return true;
}

void CodeWriter::write_code(int code)
{
    const auto value = static_cast<unsigned>(code) & 0x3Fu;
    switch (offset_) {
    case 0:
        partial_ = value << 2;
        offset_ = 6;
        break;
    case 6:
        output_.push_back(static_cast<char>(partial_ | (value >> 4)));
        partial_ = (value & 0x0Fu) << 4;
        offset_ = 4;
        break;
    case 4:
        output_.push_back(static_cast<char>(partial_ | (value >> 2)));
        partial_ = (value & 0x03u) << 6;
        offset_ = 2;
        break;
    default:
        output_.push_back(static_cast<char>(partial_ | value));
        partial_ = 0;
        offset_ = 0;
        break;
    }
}

void CodeWriter::finish()
{
    if (offset_ != 0)
        output_.push_back(static_cast<char>(partial_));
    partial_ = 0;
    offset_ = 0;
}
