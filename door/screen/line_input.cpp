// Text input on the prompt line, and the pause prompts. Both wait with read_key, which gives 0
// once the run has ended; they then return at once as if Esc had been pressed.
#include "door/screen/screen.h"

#include "common/control_codes.h"
#include "door/screen/read_key.h"

#include <string>

namespace
{
constexpr int key_backspace = 8;
constexpr int key_enter = 13;
constexpr int key_escape = 27;
constexpr uint8_t pause_attribute = 15;

void ring(Kit& kit)
{
    kit_put_char(kit, control_code::bell);
}

bool accepted_character(int key)
{
    return key >= 32 && key <= 127;
}
} // namespace

int line_input(DoorContext& door, std::string& buffer, int maximum)
{
    kit_put_string(door.kit, buffer);
    for (;;) {
        const int key = read_key(door.kit);
        if (key == 0 || key == key_escape) {
            buffer.clear();
            return key_escape;
        }
        if (key == key_enter)
            return key_enter;
        if (key == key_backspace && !buffer.empty()) {
            buffer.pop_back();
            kit_put_string(door.kit, "\b \b");
        } else if (accepted_character(key) && static_cast<int>(buffer.size()) < maximum) {
            buffer += static_cast<char>(key);
            kit_put_char(door.kit, static_cast<uint8_t>(key));
        } else {
            ring(door.kit);
        }
    }
}

int pause_prompt(DoorContext& door, PauseMode mode)
{
    const std::string_view text =
        mode == PauseMode::hit_a_key ? "[Hit a key]" : "[Hit any key to continue; ESC to exit]";
    const uint8_t previous = door.kit.door_control.current_attribute;
    kit_set_attribute(door.kit, pause_attribute);
    kit_put_string(door.kit, text);
    int key = read_key(door.kit);
    if (key == 0)
        key = key_escape;
    if (key != key_escape) {
        std::string erase;
        for (size_t i = 0; i < text.size(); ++i)
            erase += "\b \b";
        kit_put_string(door.kit, erase);
    }
    kit_set_attribute(door.kit, previous);
    return mode == PauseMode::continue_or_escape ? key : 0;
}
