#pragma once
// The packed code stream of the dictionary: 6-bit codes, most significant bit first, so that four
// codes fill three bytes. Code k starts in stream byte 6k / 8 at bit offset 6k mod 8 (0, 2, 4 or
// 6, counted from the top bit) and runs into the next byte when the offset is 4 or 6. Bits after
// the last code of the file are zero.

#include "spell/byte_reader.h"

#include <cstdint>
#include <string>

// Reads codes from a ByteReader positioned inside the stream. The reader holds the byte that
// contains the next code; a code that would need a byte past the end of the file is never given.
class CodeReader {
public:
    // stream_offset: where the code stream begins in the file.
    CodeReader(ByteReader& input, int64_t stream_offset) : input_(input), base_(stream_offset) {}

    // Positions the reader at code index (counted from the first code of the stream).
    bool seek_code(int64_t index);
    // The next code 0-63, or -1 at the end of the file.
    int read_code()
    {
        if (current_ < 0)
            return -1;
        const auto byte = static_cast<unsigned>(current_);
        switch (offset_) {
        case 0:
            offset_ = 6;
            return static_cast<int>(byte >> 2);
        case 6: {
            const int next = input_.next();
            current_ = next;
            if (next < 0)
                return -1;
            offset_ = 4;
            return static_cast<int>(((byte & 0x03u) << 4) | (static_cast<unsigned>(next) >> 4));
        }
        case 4: {
            const int next = input_.next();
            current_ = next;
            if (next < 0)
                return -1;
            offset_ = 2;
            return static_cast<int>(((byte & 0x0Fu) << 2) | (static_cast<unsigned>(next) >> 6));
        }
        default:
            current_ = input_.next();
            offset_ = 0;
            return static_cast<int>(byte & 0x3Fu);
        }
    }

private:
    ByteReader& input_;
    int64_t base_;
    int offset_ = 0;   // bit offset of the next code within current_
    int current_ = -1; // the byte holding the next code, -1 when there is none
};

// Packs codes into bytes appended to a string.
class CodeWriter {
public:
    explicit CodeWriter(std::string& output) : output_(output) {}

    void write_code(int code);
    // Writes the partly filled last byte, its remaining low bits zero.
    void finish();

private:
    std::string& output_;
    int offset_ = 0;
    unsigned partial_ = 0;
};
