// Files shown to the caller.
#include "kit/kit_state.h"

#include "common/file_io.h"

namespace {

constexpr uint8_t ctrl_z = 26;
constexpr long read_block = 4096;

// A line that ends in LF alone would step down without going back to column 1 on a terminal in
// raw mode: it gets its CR.
std::string with_carriage_returns(std::string_view block, bool& last_was_cr)
{
    std::string text;
    text.reserve(block.size() + 16);
    for (char c : block) {
        if (c == '\n' && !last_was_cr)
            text.push_back('\r');
        text.push_back(c);
        last_was_cr = c == '\r';
    }
    return text;
}

} // namespace

bool kit_send_file(Kit& kit, const std::string& path)
{
    FileHandle file = open_shared(path, FileAccess::read_binary,
                                  [&kit](uint32_t milliseconds) { kit_sleep(kit, milliseconds); });
    if (!file.valid())
        return false;
    char block[read_block];
    bool last_was_cr = false;
    for (;;) {
        long count = file.read(block, read_block);
        if (count <= 0 || kit_ended(kit))
            break;
        std::string_view text(block, static_cast<size_t>(count));
        size_t end = text.find(static_cast<char>(ctrl_z));
        kit_put_emulated(kit, with_carriage_returns(text.substr(0, end), last_was_cr), true);
        if (end != std::string_view::npos)
            break;
        kit_sleep(kit, 0);
    }
    return true;
}
