/*
 * Copies row 2 out of the kit's screen model and writes it back in runs of one attribute.
 */
#include "door/screen/prompt_row.h"

#include "door/screen/layout.h"

#include <string>

PromptRowCells prompt_row_cells(const Kit& kit)
{
    return kit_screen(kit).cells[prompt_row - 1];
}

void put_back_prompt_row(DoorContext& door, const PromptRowCells& cells)
{
    // Only blanks in the last cell's attribute count as the tail, since a single clear in that
    // attribute replaces them; a blank in another colour is written out.
    size_t end = cells.size();
    while (end > 0 && cells[end - 1].character == ' ' &&
           cells[end - 1].attribute == cells.back().attribute)
        --end;
    kit_set_cursor(door.kit, prompt_row, 1);
    std::string run;
    for (size_t column = 0; column < end; ++column) {
        const uint8_t character = cells[column].character;
        run += static_cast<char>(character < 32 ? ' ' : character);
        // Testing the end first keeps column + 1 inside the array when no tail was cut.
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
}
