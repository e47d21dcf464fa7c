// Corrupt drop files through every reader and the write-back: the first byte picks the format and
// the time left to write; the rest is the file. Reading never fails on content, splitting and
// joining give the bytes back, a user number is 0 (none that can be read, always for DORINFO) or a
// record's, and a write-back keeps the number of lines.
#include "kit/drop_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    auto format = static_cast<DropFileFormat>(data[0] % 4);
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    DropFileText text = split_drop_file(bytes);
    if (join_drop_file(text) != bytes)
        std::abort();
    DropFileData read;
    if (!read_drop_file(format, text, read))
        return 0;
    if (read.minutes_left < 0 || read.minutes_left > 1440 || read.user_security > 65535 ||
        read.baud_rate < 0 || read.screen_rows == 1 || read.node_number < 0 ||
        read.node_number > 9999 || read.user_number < 0 || read.user_number > 999999 ||
        (format == DropFileFormat::dorinfo && read.user_number != 0))
        std::abort();
    DropFileText back = text;
    update_drop_file(back, read, DropFileUpdate{(data[0] >> 2) * 23 % 1441, (data[0] & 0x80) != 0});
    if (back.lines.size() != text.lines.size())
        std::abort();
    for (size_t i = 0; i < back.lines.size(); ++i)
        if (back.lines[i].end != text.lines[i].end)
            std::abort();
    return 0;
}
