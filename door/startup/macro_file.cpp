#include "door/startup/macro_file.h"

namespace
{

// More than 40 lines of 79 characters and comments are never needed; a larger file is read only
// this far.
constexpr long macro_file_limit = 1L << 20;

} // namespace

MacroTable parse_macro_file(std::string_view file_text)
{
    MacroTable table;
    while (!file_text.empty() && table.count < MacroTable::slots) {
        const size_t end = file_text.find('\n');
        std::string_view line = file_text.substr(0, end);
        file_text = end == std::string_view::npos ? std::string_view() : file_text.substr(end + 1);
        if (!line.empty() && line.front() == ';')
            continue;
        // A macro is typed into the text, where a NUL would end it: the line ends there.
        line = line.substr(0, line.find('\0'));
        if (line.empty())
            continue;
        table.macros[static_cast<size_t>(table.count++)] =
            std::string(line.substr(0, MacroTable::max_length));
    }
    return table;
}

MacroTable load_macro_file(const std::string& external_dir, const Sleeper& sleep)
{
    std::string content;
    if (!read_file(external_dir + "SCRIVLET.MAC", FileAccess::read_text, sleep, content,
                   macro_file_limit))
        return {};
    return parse_macro_file(content);
}
