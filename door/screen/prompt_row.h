#pragma once
// The prompt line (row 2) as the kit's screen model holds it: kept before something is drawn over
// it or around it, and put back afterwards as it stood.

#include "door/context/door_context.h"

#include <array>

using PromptRowCells = std::array<Cell, ScreenCells::columns>;

PromptRowCells prompt_row_cells(const Kit& kit);
// Writes the cells again on row 2, a run of one attribute at a time, the blanks at its end
// cleared to the end of the row; a control byte (never shown as one) as a blank. The cursor and
// the attribute are left where that leaves them.
void put_back_prompt_row(DoorContext& door, const PromptRowCells& cells);
