// The macro and censor readers and the censor pass from any bytes. The input is split at its
// first byte 0xFE: the part before is read as both files, the part after is the text censored.
// Macros stay within their slots; censoring changes only matched characters into "*" and keeps
// the length, every soft return and every Ctrl-A code.
#include "door/save/censor.h"
#include "door/save/ctrl_a_pair.h"
#include "door/startup/macro_file.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

void check_macros(const MacroTable& table)
{
    if (table.count < 0 || table.count > MacroTable::slots)
        std::abort();
    for (int index = 0; index < MacroTable::slots; ++index) {
        const std::string& macro = table.macros[static_cast<size_t>(index)];
        if (macro.size() > MacroTable::max_length || macro.find('\n') != std::string::npos ||
            macro.find('\0') != std::string::npos || (index < table.count) == macro.empty())
            std::abort();
    }
}

void check_censored(const std::string& before, const std::string& after)
{
    if (before.size() != after.size())
        std::abort();
    for (size_t index = 0; index < before.size(); ++index) {
        if (ctrl_a_pair_at(before, index)) {
            if (after.compare(index, 2, before, index, 2) != 0)
                std::abort();
            ++index;
            continue;
        }
        if (after[index] != before[index] && (after[index] != '*' || before[index] == '\n'))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\xfe');
    const std::string_view file = input.substr(0, split);
    const std::string_view text = split == std::string_view::npos ? file : input.substr(split + 1);

    check_macros(parse_macro_file(file));
    const CensorList list = parse_censor_list(file);
    if (list.words.size() > CensorList::max_words)
        std::abort();
    std::string censored(text);
    censor_text(censored, list);
    check_censored(std::string(text), censored);
    return 0;
}
