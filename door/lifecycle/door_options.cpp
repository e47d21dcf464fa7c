/*
 * Picks the door's own options out of the argument list and turns their values into settings.
 * scan_door_options goes through the arguments once and passes over what it does not know. Its
 * line limit goes through decimal_value, and resolve_max_lines settles that against the configured
 * one.
 */
#include "door/lifecycle/door_options.h"

#include "door/editor/text_store.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace
{

// The letter must be given in upper case: 'F' also matches 'f' through 'F' - 'A' + 'a'. The length
// test keeps "-FX" out.
bool is_switch(std::string_view argument, char letter)
{
    return argument.size() == 2 && (argument[0] == '-' || argument[0] == '/') &&
           (argument[1] == letter || argument[1] == letter - 'A' + 'a');
}

// Any first character, then the name in any case.
bool is_named(std::string_view argument, std::string_view name)
{
    if (argument.size() != name.size() + 1)
        return false;
    for (size_t index = 0; index < name.size(); ++index) {
        char character = argument[index + 1];
        if (character >= 'a' && character <= 'z')
            character = static_cast<char>(character - 'a' + 'A');
        if (character != name[index])
            return false;
    }
    return true;
}

bool is_max_lines(std::string_view argument)
{
    return is_named(argument, "MAXLINES");
}

bool is_smart_spell(std::string_view argument)
{
    return !argument.empty() && (argument[0] == '-' || argument[0] == '/') && is_named(argument, "SMARTSPELL");
}

// An empty -O value (a BBS variable that came out empty) means no node directory, never "/".
std::string node_directory(std::string value)
{
    if (!value.empty() && value.back() != '/')
        value += '/';
    return value;
}

} // namespace

DoorOptions scan_door_options(int argc, const char* const* argv)
{
    DoorOptions options;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index] != nullptr ? argv[index] : "";
        // Tested before the check for a following value, because this option takes none and must
        // also count as the last argument.
        if (is_smart_spell(argument)) {
            options.smart_spell = true;
            continue;
        }
        if (index + 1 >= argc)
            break; // an option with a value, but none after it
        const char* value = argv[index + 1] != nullptr ? argv[index + 1] : "";
        if (is_switch(argument, 'F'))
            options.load_path = value;
        else if (is_switch(argument, 'O'))
            options.node_dir = node_directory(value);
        else if (is_max_lines(argument))
            options.max_lines = decimal_value(value);
        else
            continue;
        // A value is never read as an option itself: in "-F -O x" the path to load is "-O", and
        // "x" is then looked at alone.
        ++index; // the value is consumed
    }
    return options;
}

int decimal_value(const std::string& text)
{
    size_t index = text.find_first_not_of(" \t\n\v\f\r");
    if (index == std::string::npos)
        return 0;
    const bool negative = text[index] == '-';
    if (text[index] == '-' || text[index] == '+')
        ++index;
    long long value = 0;
    // Holding the value at INT_MAX + 1 after each digit keeps a long number from overflowing. The
    // one extra lets "-2147483648" come out exactly, while the clamp below turns "99999999999"
    // into 2147483647.
    for (; index < text.size() && text[index] >= '0' && text[index] <= '9'; ++index)
        value = std::min<long long>(value * 10 + (text[index] - '0'),
                                    static_cast<long long>(INT_MAX) + 1);
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// With 200 configured, an option of 0 leaves 200 and an option of 80 gives 80.
int resolve_max_lines(int configured, const std::optional<int>& option)
{
    int lines = configured;
    if (option && *option >= 1)
        lines = *option;
    if (lines < 1)
        lines = max_text_lines;
    return std::min(lines, max_text_lines);
}
