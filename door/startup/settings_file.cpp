#include "door/startup/settings_file.h"

#include "door/startup/door_options.h"

namespace
{

constexpr long settings_file_limit = 64 * 1024; // far more than every option once
constexpr std::string_view blanks = " \t\r";

std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string problem(int line_number, std::string_view name, std::string_view what)
{
    return std::string(settings_file_name) + " line " + std::to_string(line_number) + ": " +
           std::string(name) + " " + std::string(what) + "; the line is ignored.";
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
    // Built up rather than "-" + name, which GCC 12's optimiser takes for an overlapping copy.
    std::string argument(1, '-');
    argument.append(option->name);
    out.arguments.push_back(std::move(argument));
    if (option->value == OptionValue::one)
        out.arguments.emplace_back(value);
}

} // namespace

SettingsFile parse_settings_file(std::string_view text)
{
    SettingsFile out;
    int line_number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        parse_line(text.substr(0, end), ++line_number, out);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return out;
}

SettingsFile read_settings_file(const std::string& program_dir, const Sleeper& sleep)
{
    std::string text;
    if (!read_file(program_dir + std::string(settings_file_name), FileAccess::read_binary, sleep,
                   text, settings_file_limit))
        return {};
    return parse_settings_file(text);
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
