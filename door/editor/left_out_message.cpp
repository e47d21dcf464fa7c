#include "door/editor/left_out_message.h"

#include "common/control_codes.h"
#include "door/screen/screen.h"

std::string left_out_text(LinesLeftOut left_out, std::string_view what)
{
    if (left_out.lines == 0)
        return " The message is full: the rest of " + std::string(what) + " was left out.";
    const bool one = left_out.lines == 1;
    std::string count = left_out.more ? "more than " + std::to_string(left_out.lines)
                                      : std::to_string(left_out.lines);
    return " The message is full: " + count + (one ? " line of " : " lines of ") +
           std::string(what) + (one ? " was left out." : " were left out.");
}

void tell_left_out(DoorContext& door, LinesLeftOut left_out, std::string_view what)
{
    if (!left_out.any())
        return;
    write_prompt_message(door, left_out_text(left_out, what));
    kit_put_char(door.kit, control_code::bell);
    kit_sleep(door.kit, left_out_message_ms);
}
