#pragma once
// The fuzz targets' reader of their input: a byte at a time, zero once the input is used up.

#include <cstddef>
#include <cstdint>
#include <string>

struct FuzzInput {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool done() const { return at >= size; }
    uint8_t next() { return at < size ? data[at++] : 0; }
    // Up to count bytes, fewer when the input ends first.
    std::string bytes(size_t count)
    {
        std::string out;
        while (count-- > 0 && !done())
            out += static_cast<char>(next());
        return out;
    }
};

// The text's line limit for a text target: 1 to 9 lines for three inputs in four (where the limit
// is met at once), else close to the full 500.
inline int fuzz_line_limit(FuzzInput& in)
{
    const uint8_t limit = in.next();
    return limit % 4 != 0 ? 1 + limit % 9 : 500 - limit;
}
