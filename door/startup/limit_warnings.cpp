/*
 * Shows a time or inactivity warning on the prompt row and afterwards restores what stood there.
 * install_limit_warnings sets two hooks that share one CoveredPrompt: show_warning fills it, and
 * put_back compares the row with it before restoring anything. Cursor and colour are saved too, so
 * the interrupted code can go on writing where it was.
 */
#include "door/startup/limit_warnings.h"

#include "common/control_codes.h"
#include "door/screen/prompt_row.h"
#include "door/screen/screen.h"

#include <memory>

namespace
{

// What a warning covered, and what it showed.
struct CoveredPrompt {
    PromptRowCells before{};
    PromptRowCells warning{};
    int cursor_row = 1;
    int cursor_column = 1;
    uint8_t attribute = 7;
};


std::string seconds_text(int seconds)
{
    return seconds == 60 ? "one minute" : std::to_string(seconds) + " seconds";
}

void show_warning(DoorContext& door, CoveredPrompt& covered, const KitLimitWarning& warning)
{
    const ScreenCells& screen = kit_screen(door.kit);
    // Everything is saved before the message is written, since writing it changes the row.
    covered.before = prompt_row_cells(door.kit);
    covered.cursor_row = screen.cursor_row;
    covered.cursor_column = screen.cursor_column;
    covered.attribute = door.kit.door_control.current_attribute;
    write_prompt_message(door, limit_warning_text(warning, door.draft.enabled));
    kit_put_char(door.kit, control_code::bell);
    // Read back from the screen rather than built from the text, so put_back compares like with
    // like.
    covered.warning = prompt_row_cells(door.kit);
    kit_set_cursor(door.kit, covered.cursor_row, covered.cursor_column);
    kit_set_attribute(door.kit, covered.attribute);
}

// The row as it was.
void put_back(DoorContext& door, const CoveredPrompt& covered)
{
    if (prompt_row_cells(door.kit) != covered.warning)
        return; // drawn over since: that is what the caller should see
    put_back_prompt_row(door, covered.before);
    kit_set_cursor(door.kit, covered.cursor_row, covered.cursor_column);
    kit_set_attribute(door.kit, covered.attribute);
}

} // namespace

// With 60 seconds left and drafts kept, the time limit gives " Your time is almost up: one minute
// left. Your text will be kept."
std::string limit_warning_text(const KitLimitWarning& warning, bool drafts_kept)
{
    const std::string left = seconds_text(warning.seconds_left);
    std::string text = warning.limit == KitLimit::time_left
                           ? " Your time is almost up: " + left + " left."
                           : " Press a key, or the editor closes in " + left + ".";
    if (drafts_kept)
        text += " Your text will be kept.";
    return text;
}

void install_limit_warnings(DoorContext& door)
{
    // Shared ownership keeps the record alive after this function returns, for as long as either
    // hook exists.
    auto covered = std::make_shared<CoveredPrompt>();
    DoorControl& control = door.kit.door_control;
    control.limit_warning_hook = [&door, covered](const KitLimitWarning& warning) {
        show_warning(door, *covered, warning);
    };
    control.after_warning_hook = [&door, covered] { put_back(door, *covered); };
}
