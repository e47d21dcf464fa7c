// Slash commands: a line holding only "/S", "/A", "/ABT", "/?" or "/N" (any case, spaces anywhere)
// acts as a command when Enter is pressed on it. Any other line starting with "/" is text.
#include "door/editor/editor_actions.h"

#include "common/key.h"

#include <cctype>
#include <string>

namespace
{
// The line's characters other than spaces and fixed spaces, upper-cased.
std::string command_text(const TextStore& text, int line)
{
    std::string command;
    for (uint32_t i = line_start(text, line); i < text.length(); ++i) {
        const uint8_t byte = text.buffer()[i];
        if (byte == '\r' || byte == '\n' || byte == line_break_mark)
            break;
        if (byte != ' ' && byte != fixed_space)
            command += static_cast<char>(std::toupper(byte));
    }
    return command;
}

void pend(LoopState& loop, Key key)
{
    loop.pending = true;
    loop.pending_key = key;
    loop.slash = true;
}
} // namespace

bool run_slash_command(DoorContext& door, LoopState& loop)
{
    const uint32_t start = line_start(door.text, door.cursor.line);
    if (start >= door.text.length() || door.text.buffer()[start] != '/')
        return false;
    const std::string command = command_text(door.text, door.cursor.line);
    if (command == "/S")
        pend(loop, ctrl_key('O'));
    else if (command == "/A" || command == "/ABT")
        pend(loop, ctrl_key('Q'));
    else if (command == "/?")
        pend(loop, ctrl_key('P'));
    else if (command == "/N")
        erase_prompt(door);
    else
        return false;
    return true;
}
