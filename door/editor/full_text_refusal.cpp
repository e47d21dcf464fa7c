// Keys the full text refuses: a caller's paste (or fast typing) past the line limit is keys, each
// refused by the text; the run of them is said aloud once, when input stops, never key by key.
#include "door/editor/editor_actions.h"

#include "common/control_codes.h"
#include "door/editor/left_out_message.h"
#include "door/screen/screen.h"

#include <algorithm>
#include <string>

void refuse_for_full_text(LoopState& loop, bool enter)
{
    FullTextRun& run = loop.full_text;
    if (enter) {
        ++run.enters;
        run.characters_after = false;
        return;
    }
    run.characters = true;
    run.characters_after = true;
}

bool full_text_holds_characters(const LoopState& loop)
{
    return loop.full_text.enters > 0;
}

void tell_full_text(DoorContext& door, LoopState& loop)
{
    FullTextRun& run = loop.full_text;
    if (!run.active() || kit_input_pending(door.kit))
        return;
    // The first refused Enter ends a line that was kept; each one after it ends a line left out,
    // and so do the characters after the last. Characters refused on the last line alone are the
    // rest of that line, not a line of their own.
    const int lines = std::max(0, run.enters - 1) + (run.enters > 0 && run.characters_after ? 1 : 0);
    const std::string message = lines == 0 && !run.characters
                                    ? " The message is full: there is no room for another line."
                                    : left_out_text({lines, false}, "what was typed");
    run = FullTextRun{};
    const uint8_t attribute = door.kit.door_control.current_attribute;
    write_prompt_message(door, message);
    kit_put_char(door.kit, control_code::bell);
    kit_set_attribute(door.kit, attribute);
    place_cursor(door);
    run.told = true;
}

void put_back_full_text_message(DoorContext& door, LoopState& loop)
{
    if (!loop.full_text.told)
        return;
    loop.full_text.told = false;
    restore_prompt_line(door);
}
