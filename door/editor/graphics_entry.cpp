// Ctrl-G: types an extended character by its decimal code. "?" shows the code chart (help file 01).
// Code 141 is refused because it reads as a soft return in some message bases, 255 because it is
// the editor's own line break mark.
#include "door/editor/editor_actions.h"

#include "door/screen/screen.h"
#include "door/screen/screen_redraw.h"

#include <string>

namespace
{
constexpr std::string_view graphics_prompt =
    " Enter ASCII graphics code from 128 thru 254 (?=ASCII code chart) : ";
constexpr uint32_t invalid_entry_ms = 3500;
constexpr int code_chart = 0; // help file 01

void draw_graphics_prompt(DoorContext& door)
{
    clear_prompt_line(door);
    kit_put_string(door.kit, graphics_prompt);
}

void show_code_chart(DoorContext& door)
{
    show_until_key(door, [&door] {
        kit_set_attribute(door.kit, door.settings.main_text_colour);
        kit_clear_screen(door.kit);
        kit_send_file(door.kit, door.settings.help_files[code_chart]);
        kit_put_string(door.kit, "<< Press any key to continue >>");
    });
    screen_rebuild(door);
}

// The decimal value of the leading digits; 0 when there are none.
int decimal_value(const std::string& input)
{
    int value = 0;
    for (char c : input) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool valid_code(int code)
{
    return code >= 128 && code <= 254 && code != 141;
}
} // namespace

void graphics_entry(DoorContext& door, LoopState& loop)
{
    for (;;) {
        draw_graphics_prompt(door);
        std::string input;
        kit_set_attribute(door.kit, door.settings.bold_menu_colour);
        line_input(door, input, 3);
        if (kit_ended(door.kit))
            return;
        if (input.empty())
            return restore_prompt_line(door);
        if (input == "?") {
            show_code_chart(door);
            continue;
        }
        const int code = decimal_value(input);
        if (valid_code(code)) {
            loop.pending = true;
            loop.pending_key = character_key(static_cast<uint8_t>(code));
            loop.slash = false;
            return restore_prompt_line(door);
        }
        write_prompt_message(door, " Invalid entry.  Try again.");
        kit_sleep(door.kit, invalid_entry_ms);
    }
}
