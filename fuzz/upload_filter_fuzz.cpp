// Any bytes as an ASCII upload: what the control filter keeps holds no C0 control but CR, LF, Tab,
// Ctrl-A and the ESC of a kept sequence, and every ESC starts a colour, cursor or erase sequence
// (or ESC 7 / ESC 8). Filtering again changes nothing, and a piece held when the upload ends is
// dropped without reaching the text.
#include "door/commands/upload_filter.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// The length of the kept sequence that starts at the ESC at `at`; 0 when it is none.
size_t kept_sequence(std::string_view text, size_t at)
{
    if (at + 1 < text.size() && (text[at + 1] == '7' || text[at + 1] == '8'))
        return 2;
    if (at + 1 >= text.size() || text[at + 1] != '[')
        return 0;
    size_t end = at + 2;
    while (end < text.size() && std::string_view("0123456789;:").find(text[end]) != std::string_view::npos)
        ++end;
    if (end >= text.size() || std::string_view("mABCDEFGHfdsuJK").find(text[end]) == std::string_view::npos)
        return 0;
    return end + 1 - at;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string kept = filter_upload_controls(input);
    require(kept.size() <= input.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        const auto byte = static_cast<uint8_t>(kept[i]);
        if (byte == 27) {
            const size_t length = kept_sequence(kept, i);
            require(length > 0);
            i += length - 1;
            continue;
        }
        require(byte >= 32 || byte == '\r' || byte == '\n' || byte == '\t' || byte == 1);
    }
    require(filter_upload_controls(kept) == kept);
    return 0;
}
