#include "door/startup/settings_file.h"

#include "door/startup/door_options.h"

#include <algorithm>

namespace
{

constexpr long settings_file_limit = 64 * 1024; // far more than every option once
constexpr std::string_view blanks = " \t";
constexpr std::string_view line_ends = "\r\n";
// Problems listed one by one; the rest are counted in one line.
constexpr size_t problems_listed = 20;

std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The text as it may go to a terminal: every control byte, DEL and every byte from 128 up as
// \xNN, so that a line of the file can neither move the sysop's cursor nor clear the screen of a
// caller who is on standard error.
std::string shown(std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte >= 0x20 && byte < 0x7F) {
            out += character;
            continue;
        }
        out += "\\x";
        out += digits[byte >> 4];
        out += digits[byte & 0x0F];
    }
    return out;
}

std::string problem(int line_number, std::string_view text, std::string_view what)
{
    return std::string(settings_file_name) + " line " + std::to_string(line_number) + ": " +
           shown(text) + " " + std::string(what) + "; the line is ignored.";
}

// A number the option may take: decimal digits only, from its least to its most.
bool in_range(std::string_view value, const DoorOption& option)
{
    if (value.empty() || value.size() > 9 ||
        value.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const int number = decimal_value(std::string(value));
    return number >= option.least && number <= option.most;
}

std::string range_of(const DoorOption& option)
{
    return "is not a number from " + std::to_string(option.least) + " to " +
           std::to_string(option.most);
}

void parse_line(std::string_view line, int line_number, SettingsFile& out)
{
    line = trimmed(line.substr(0, line.find(';')));
    if (line.empty())
        return;
    const size_t name_end = std::min(line.find_first_of(blanks), line.size());
    std::string_view name = line.substr(0, name_end);
    const std::string_view value = trimmed(line.substr(name_end));
    const std::string_view bare = name.front() == '-' || name.front() == '/' ? name.substr(1) : name;
    const DoorOption* option = find_door_option(bare);
    if (option == nullptr || option->place != OptionPlace::also_settings_file)
        return out.problems.push_back(problem(line_number, name, "is not a setting"));
    if (option->value == OptionValue::one && value.empty())
        return out.problems.push_back(problem(line_number, name, "needs a value"));
    if (option->value == OptionValue::none && !value.empty())
        return out.problems.push_back(problem(line_number, name, "takes no value"));
    if (option->value == OptionValue::one && value.find_first_of(blanks) != std::string_view::npos)
        return out.problems.push_back(problem(line_number, line, "has more than one value"));
    if (option->most > 0 && !in_range(value, *option))
        return out.problems.push_back(problem(line_number, line, range_of(*option)));
    // Built up rather than "-" + name, which GCC 12's optimiser takes for an overlapping copy.
    std::string argument(1, '-');
    argument.append(option->name);
    out.arguments.push_back(std::move(argument));
    if (option->value == OptionValue::one)
        out.arguments.emplace_back(value);
}

// At most problems_listed of them, and a line for the rest: a file of nothing but bad lines
// gives the sysop a screenful, not thousands.
void shorten(std::vector<std::string>& problems)
{
    if (problems.size() <= problems_listed + 1)
        return;
    const size_t more = problems.size() - problems_listed;
    problems.resize(problems_listed);
    problems.push_back(std::string(settings_file_name) + ": " + std::to_string(more) +
                       " more lines are ignored.");
}

} // namespace

SettingsFile parse_settings_file(std::string_view text)
{
    SettingsFile out;
    int line_number = 0;
    while (!text.empty()) {
        const size_t end = std::min(text.find_first_of(line_ends), text.size());
        parse_line(text.substr(0, end), ++line_number, out);
        // CR LF is one line end, CR or LF alone another.
        size_t next = end;
        if (next < text.size())
            next += text.compare(next, 2, "\r\n") == 0 ? 2 : 1;
        text.remove_prefix(next);
    }
    shorten(out.problems);
    return out;
}

SettingsFile read_settings_file(const std::string& program_dir, const Sleeper& sleep)
{
    std::string text;
    if (!read_file(program_dir + std::string(settings_file_name), FileAccess::read_binary, sleep,
                   text, settings_file_limit + 1))
        return {};
    if (text.size() <= static_cast<size_t>(settings_file_limit))
        return parse_settings_file(text);
    // The lines within the limit count; one it cuts in two does not.
    text.resize(static_cast<size_t>(settings_file_limit));
    const size_t last_end = text.find_last_of(line_ends);
    text.resize(last_end == std::string::npos ? 0 : last_end + 1);
    SettingsFile settings = parse_settings_file(text);
    settings.problems.push_back(std::string(settings_file_name) + " is longer than " +
                                std::to_string(settings_file_limit) +
                                " bytes; what follows its last whole line within them is ignored.");
    return settings;
}

std::vector<std::string> run_arguments(const SettingsFile& settings, int argc,
                                       const char* const* argv)
{
    std::vector<std::string> arguments;
    arguments.emplace_back(argc > 0 && argv[0] != nullptr ? argv[0] : "");
    arguments.insert(arguments.end(), settings.arguments.begin(), settings.arguments.end());
    for (int index = 1; index < argc && argv[index] != nullptr; ++index)
        arguments.emplace_back(argv[index]);
    return arguments;
}
