#include "door/startup/limit_warnings.h"

#include "common/control_codes.h"
#include "door/screen/screen.h"

#include <array>
#include <memory>

namespace
{

using PromptRow = std::array<Cell, ScreenCells::columns>;

// What a warning covered, and what it showed.
struct CoveredPrompt {
    PromptRow before{};
    PromptRow warning{};
    int cursor_row = 1;
    int cursor_column = 1;
    uint8_t attribute = 7;
};

PromptRow prompt_row_cells(const Kit& kit)
{
    return kit_screen(kit).cells[prompt_row - 1];
}

std::string seconds_text(int seconds)
{
    return seconds == 60 ? "one minute" : std::to_string(seconds) + " seconds";
}

void show_warning(DoorContext& door, CoveredPrompt& covered, const KitLimitWarning& warning)
{
    const ScreenCells& screen = kit_screen(door.kit);
    covered.before = prompt_row_cells(door.kit);
    covered.cursor_row = screen.cursor_row;
    covered.cursor_column = screen.cursor_column;
    covered.attribute = door.kit.door_control.current_attribute;
    write_prompt_message(door, limit_warning_text(warning, door.draft.enabled));
    kit_put_char(door.kit, control_code::bell);
    covered.warning = prompt_row_cells(door.kit);
    kit_set_cursor(door.kit, covered.cursor_row, covered.cursor_column);
    kit_set_attribute(door.kit, covered.attribute);
}

// The row as it was, cell by cell in runs of one attribute; the blanks at its end cleared.
void put_back(DoorContext& door, const CoveredPrompt& covered)
{
    if (prompt_row_cells(door.kit) != covered.warning)
        return; // drawn over since: that is what the caller should see
    const PromptRow& cells = covered.before;
    size_t end = cells.size();
    while (end > 0 && cells[end - 1].character == ' ' && cells[end - 1].attribute == cells.back().attribute)
        --end;
    kit_set_cursor(door.kit, prompt_row, 1);
    std::string run;
    for (size_t column = 0; column < end; ++column) {
        const uint8_t character = cells[column].character;
        run += static_cast<char>(character < 32 ? ' ' : character);
        if (column + 1 == end || cells[column + 1].attribute != cells[column].attribute) {
            kit_set_attribute(door.kit, cells[column].attribute);
            kit_put_string(door.kit, run);
            run.clear();
        }
    }
    if (end < cells.size()) {
        kit_set_attribute(door.kit, cells.back().attribute);
        kit_clear_to_eol(door.kit);
    }
    kit_set_cursor(door.kit, covered.cursor_row, covered.cursor_column);
    kit_set_attribute(door.kit, covered.attribute);
}

} // namespace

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
    auto covered = std::make_shared<CoveredPrompt>();
    DoorControl& control = door.kit.door_control;
    control.limit_warning_hook = [&door, covered](const KitLimitWarning& warning) {
        show_warning(door, *covered, warning);
    };
    control.after_warning_hook = [&door, covered] { put_back(door, *covered); };
}
