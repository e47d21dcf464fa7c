// Ctrl-A codes shown on the screen: colour codes change the kit's current attribute, the others
// act on the screen. The pause codes act only under a BBS that keeps Ctrl-A codes raw (SBBSNODE),
// whose readers see the pauses too.
#include "door/screen/screen.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace
{
constexpr int foreground_mask = 0xF8;
constexpr int background_mask = 0x8F;
constexpr uint8_t plain_attribute = 7;

// The attribute a colour code gives, or -1 when the code is not a colour code.
int coloured(uint8_t code, int attribute)
{
    switch (code) {
    case 'K':
        return attribute & foreground_mask;
    case 'R':
        return (attribute & foreground_mask) | 4;
    case 'G':
        return (attribute & foreground_mask) | 2;
    case 'Y':
        return (attribute & foreground_mask) | 6;
    case 'B':
        return (attribute & foreground_mask) | 1;
    case 'M':
        return (attribute & foreground_mask) | 5;
    case 'C':
        return (attribute & foreground_mask) | 3;
    case 'W':
        return (attribute & foreground_mask) | 7;
    case 'H':
        return attribute | 8;
    case 'I':
        return attribute | 0x80;
    case 'N':
        return plain_attribute;
    case '0':
        return attribute & background_mask;
    case '1':
        return (attribute & background_mask) | 0x40;
    case '2':
        return (attribute & background_mask) | 0x20;
    case '3':
        return (attribute & background_mask) | 0x60;
    case '4':
        return (attribute & background_mask) | 0x10;
    case '5':
        return (attribute & background_mask) | 0x50;
    case '6':
        return (attribute & background_mask) | 0x30;
    case '7':
        return (attribute & background_mask) | 0x70;
    case '-':
        return attribute > 7 ? plain_attribute : attribute;
    case '_':
        return attribute > 15 ? plain_attribute : attribute;
    default:
        return -1;
    }
}

void put_time(DoorContext& door, const char* format, bool lower_case)
{
    const std::time_t now = door.now();
    std::tm time{};
    localtime_r(&now, &time);
    char text[32];
    const size_t size = std::strftime(text, sizeof text, format, &time);
    std::string shown(text, size);
    if (lower_case)
        for (char& c : shown)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    kit_put_string(door.kit, shown);
}

void pause_for(DoorContext& door, uint32_t milliseconds)
{
    if (door.settings.sbbsnode_set)
        kit_sleep(door.kit, milliseconds);
}

// Codes that act on the screen; false for a code that is none of them.
bool act(DoorContext& door, uint8_t code)
{
    switch (code) {
    case 'L':
        kit_clear_screen(door.kit);
        return true;
    case '>':
        kit_clear_to_eol(door.kit);
        return true;
    case '<':
        kit_put_char(door.kit, 8);
        return true;
    case '[':
        kit_put_char(door.kit, 13);
        return true;
    case ']':
        kit_put_char(door.kit, 10);
        return true;
    case 'A':
        kit_put_char(door.kit, 1);
        return true;
    case 'D':
        put_time(door, "%m/%d/%y", false);
        return true;
    case 'T':
        put_time(door, "%I:%M %p", true);
        return true;
    case ',':
        pause_for(door, 100);
        return true;
    case ';':
        pause_for(door, 500);
        return true;
    case '.':
        pause_for(door, 2000);
        return true;
    case 'P':
        if (door.settings.sbbsnode_set)
            pause_prompt(door, PauseMode::hit_a_key);
        return true;
    default:
        return false;
    }
}
} // namespace

void apply_ctrl_a(DoorContext& door, uint8_t code)
{
    if (code >= 127) {
        // 127 moves by nothing; a cursor-forward of 0 would move one column on most terminals.
        if (code > 127)
            kit_put_emulated(door.kit, "\x1b[" + std::to_string(code - 127) + "C", true);
        return;
    }
    const uint8_t upper = static_cast<uint8_t>(std::toupper(code));
    const int attribute = coloured(upper, door.kit.door_control.current_attribute);
    if (attribute >= 0) {
        kit_set_attribute(door.kit, attribute);
        return;
    }
    act(door, upper);
}
