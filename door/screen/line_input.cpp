// Text input on the prompt line, and the pause prompts. Both wait with kit_get_key, which gives
// no key once the run has ended; they then return at once as if Esc had been pressed.
#include "door/screen/screen.h"

#include "common/control_codes.h"

#include <string>

namespace
{
constexpr uint8_t pause_attribute = 15;

void ring(Kit& kit)
{
    kit_put_char(kit, control_code::bell);
}

// Tab and Ctrl-A, text characters too, have no place on a prompt line.
bool accepted_character(Key key, LineInputCharacters characters)
{
    if (!key.is_character() || key.character < 32)
        return false;
    return key.character <= 127 ||
           (characters == LineInputCharacters::text && is_text_character(key.character));
}
} // namespace

Key line_input(DoorContext& door, std::string& buffer, int maximum,
               LineInputCharacters characters)
{
    kit_put_string(door.kit, buffer);
    for (;;) {
        const Key key = kit_get_key(door.kit, true);
        if (key.is_none() || key == Key::escape) {
            buffer.clear();
            return Key::escape;
        }
        if (key == Key::enter)
            return Key::enter;
        if (key == Key::backspace && !buffer.empty()) {
            buffer.pop_back();
            kit_put_string(door.kit, "\b \b");
        } else if (accepted_character(key, characters) && static_cast<int>(buffer.size()) < maximum) {
            buffer += static_cast<char>(key.character);
            kit_put_char(door.kit, key.character);
        } else {
            ring(door.kit);
        }
    }
}

namespace
{
std::string_view pause_text(PauseMode mode)
{
    return mode == PauseMode::hit_a_key ? "[Hit a key]" : "[Hit any key to continue; ESC to exit]";
}
} // namespace

void draw_pause_text(DoorContext& door, PauseMode mode)
{
    kit_set_attribute(door.kit, pause_attribute);
    kit_put_string(door.kit, pause_text(mode));
}

Key pause_prompt(DoorContext& door, PauseMode mode)
{
    const std::string_view text = pause_text(mode);
    const uint8_t previous = door.kit.door_control.current_attribute;
    draw_pause_text(door, mode);
    Key key = kit_get_key(door.kit, true);
    if (key.is_none())
        key = Key::escape;
    if (key != Key::escape) {
        std::string erase;
        for (size_t i = 0; i < text.size(); ++i)
            erase += "\b \b";
        kit_put_string(door.kit, erase);
    }
    kit_set_attribute(door.kit, previous);
    return mode == PauseMode::continue_or_escape ? key : Key{};
}
