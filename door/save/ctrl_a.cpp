#include "door/save/ctrl_a.h"

#include <string>

namespace
{

// The eight ANSI colour numbers in the order of the codes K R G Y B M C W (foreground) and
// 0-7 (background): black, red, green, yellow, blue, magenta, cyan, white.
constexpr char colour_letters[] = "KRGYBMCW";

char upper(uint8_t code)
{
    return (code >= 'a' && code <= 'z') ? static_cast<char>(code - 'a' + 'A')
                                        : static_cast<char>(code);
}

bool colour_code(char code, std::string& out)
{
    for (int index = 0; index < 8; ++index) {
        if (colour_letters[index] == code) {
            out += "\x1b[3" + std::to_string(index) + "m";
            return true;
        }
        if (code == '0' + index) {
            out += "\x1b[4" + std::to_string(index) + "m";
            return true;
        }
    }
    return false;
}

void append_time(const char* format, std::time_t now, bool lower, std::string& out)
{
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return;
    char text[32];
    size_t length = std::strftime(text, sizeof text, format, &local);
    for (size_t index = 0; index < length; ++index) {
        char character = text[index];
        if (lower && character >= 'A' && character <= 'Z')
            character = static_cast<char>(character - 'A' + 'a');
        out += character;
    }
}

// Codes whose text does not depend on the attribute or the clock.
const char* fixed_text(char code)
{
    switch (code) {
    case 'H':
        return "\x1b[1m";
    case 'I':
        return "\x1b[5m";
    case 'N':
        return "\x1b[0m";
    case 'L':
        return "\x1b[2J";
    case '>':
        return "\x1b[K";
    case '<':
        return "\b";
    case '[':
        return "\r";
    case ']':
        return "\n";
    case 'A':
        return "\x01";
    // Pauses only mean something to a BBS that keeps the codes; written as nothing.
    case ',':
    case ';':
    case '.':
    case 'P':
        return "";
    default:
        return nullptr;
    }
}

} // namespace

bool ctrl_a_to_ansi(uint8_t code, uint8_t attribute, std::time_t now, std::string& out)
{
    if (code >= 127) {
        out += "\x1b[" + std::to_string(code - 127) + "C";
        return true;
    }
    char key = upper(code);
    if (colour_code(key, out))
        return true;
    if (const char* text = fixed_text(key)) {
        out += text;
        return true;
    }
    switch (key) {
    case '-':
        if (attribute & 0xF8)
            out += "\x1b[0m";
        return true;
    case '_':
        // Back to normal, as on the screen (attribute 7). A grey background here would leave the
        // rest of the message grey on grey for its readers.
        if (attribute & 0xF0)
            out += "\x1b[0m";
        return true;
    case 'D':
        append_time("%m/%d/%y", now, false, out);
        return true;
    case 'T':
        append_time("%I:%M %p", now, true, out);
        return true;
    default:
        return false;
    }
}
