// Files shown to the caller.
#include "kit/ansi_interpreter.h"
#include "kit/caller_screen.h"
#include "kit/kit_state.h"

#include "common/file_io.h"

#include <algorithm>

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

// Where the ANSI sequence that starts at text[at] (an ESC) ends; npos when the text ends first.
size_t sequence_end(std::string_view text, size_t at)
{
    size_t end = at + 1;
    if (end < text.size() && text[end] == '[') {
        ++end;
        while (end < text.size() && static_cast<uint8_t>(text[end]) >= 0x20 &&
               static_cast<uint8_t>(text[end]) <= 0x3F)
            ++end;
    }
    return end < text.size() ? end + 1 : std::string_view::npos;
}

// Text a line at a time, its line ends apart: what the caller's screen shows already of a line
// (the blanks a clear screen left) is passed over.
void put_lines(Kit& kit, std::string_view text)
{
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        const size_t length = end == 0 ? 1 : end;
        kit_put_string(kit, text.substr(0, length));
        text.remove_prefix(std::min(length, text.size()));
    }
}

// The parameters of a colour sequence (ESC [ ... m); false for any other sequence.
bool colour_parameters(std::string_view sequence, std::string_view& parameters)
{
    if (sequence.size() < 3 || sequence[1] != '[' || sequence.back() != 'm')
        return false;
    parameters = sequence.substr(2, sequence.size() - 3);
    return true;
}

// Blanks between two colour sequences of which the second brings back the colours in force
// before the first, both with the same background: the blanks look alike in either, so they
// stay in the colours around them and neither change goes out (a help screen's gap between two
// highlighted keys costs its blanks alone). Where the text at `end` is such a gap, the blanks
// are shown and the end of the second sequence returned; otherwise npos.
size_t pass_colour_gap(Kit& kit, std::string_view text, std::string_view first, size_t end)
{
    std::string_view first_parameters;
    std::string_view second_parameters;
    const size_t second = text.find('\x1b', end);
    if (second == std::string_view::npos || second == end ||
        text.find_first_not_of(' ', end) != second || !colour_parameters(first, first_parameters))
        return std::string_view::npos;
    const size_t second_end = sequence_end(text, second);
    if (second_end == std::string_view::npos ||
        !colour_parameters(text.substr(second, second_end - second), second_parameters))
        return std::string_view::npos;
    const uint8_t around = kit.door_control.current_attribute;
    const uint8_t inside = apply_sgr(around, first_parameters);
    if (apply_sgr(inside, second_parameters) != around || (inside & 0xF0) != (around & 0xF0))
        return std::string_view::npos;
    kit_put_string(kit, text.substr(end, second - end));
    return second_end;
}

// A file's text goes out through the output operations: its colours and cursor moves are obeyed
// by the screen model, and the caller gets them as the shortest sequences with the characters
// (a help screen that sets every colour again at each line costs its changes only). Any other
// sequence (a clear screen, what the model cannot follow) goes out as it stands. A sequence cut
// by the end of the block waits in `pending` for the rest.
void put_file_text(Kit& kit, std::string_view block, std::string& pending)
{
    std::string joined = pending + std::string(block);
    pending.clear();
    const std::string_view text(joined);
    size_t at = 0;
    while (at < text.size()) {
        const size_t escape = text.find('\x1b', at);
        put_lines(kit, text.substr(at, escape == std::string_view::npos ? escape : escape - at));
        if (escape == std::string_view::npos)
            return;
        const size_t end = sequence_end(text, escape);
        if (end == std::string_view::npos) {
            pending = std::string(text.substr(escape));
            return;
        }
        const std::string_view sequence = text.substr(escape, end - escape);
        if (const size_t after_gap = pass_colour_gap(kit, text, sequence, end);
            after_gap != std::string_view::npos) {
            at = after_gap;
            continue;
        }
        kit_put_emulated(kit, sequence, !emulated_keeps_cells(kit, sequence));
        at = end;
    }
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
    std::string pending;
    for (;;) {
        long count = file.read(block, read_block);
        if (count <= 0 || kit_ended(kit))
            break;
        std::string_view text(block, static_cast<size_t>(count));
        size_t end = text.find(static_cast<char>(ctrl_z));
        put_file_text(kit, with_carriage_returns(text.substr(0, end), last_was_cr), pending);
        if (end != std::string_view::npos)
            break;
        // A short block is the last, most likely: it goes out with what follows it, in one write.
        if (count == read_block)
            kit_sleep(kit, 0);
    }
    if (!pending.empty()) // a sequence the file left unfinished
        kit_put_emulated(kit, pending, true);
    return true;
}
