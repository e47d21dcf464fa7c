// The suggestion rows of the spell check. Each row starts five columns in: the slot number, then
// the word as a caller would write it at the start of a sentence.
#include "door/spellcheck/spell_screen.h"

#include "door/screen/screen.h"
#include "spell/word.h"

#include <cstdio>

namespace {
constexpr uint8_t number_attribute = 11; // light cyan on black
constexpr int indent = 5;

std::string shown_word(const std::string& word)
{
    std::string shown = word;
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i] = i == 0 ? ascii_upper(shown[i]) : ascii_lower(shown[i]);
    return shown;
}

void draw_suggestion(SpellSession& session, int number)
{
    Kit& kit = session.door.kit;
    char label[16]; // "%2d " of any int fits
    std::snprintf(label, sizeof label, "%2d ", number);
    move_cursor(session.door, CursorDirection::right, indent);
    kit_set_attribute(kit, number_attribute);
    kit_put_string(kit, label);
    kit_set_attribute(kit, session.door.settings.main_text_colour);
    kit_put_string(kit, "- " + shown_word(session.picks.slot[static_cast<size_t>(number - 1)].word));
}

void draw_no_words(SpellSession& session)
{
    move_cursor(session.door, CursorDirection::right, indent);
    kit_set_attribute(session.door.kit, number_attribute);
    kit_put_string(session.door.kit, "<< NO WORDS FOUND >>");
    kit_set_attribute(session.door.kit, session.door.settings.main_text_colour);
}
} // namespace

void draw_pick_list(SpellSession& session)
{
    const int rows = session.layout.pick_rows;
    if (rows == 0)
        return;
    Kit& kit = session.door.kit;
    const int shown = choosable_picks(session);
    kit_set_cursor(kit, first_pick_row, 1);
    kit_set_attribute(kit, session.door.settings.main_text_colour);
    for (int row = 1; row <= rows; ++row) {
        if (row <= shown)
            draw_suggestion(session, row);
        else if (row == 1)
            draw_no_words(session);
        kit_clear_to_eol(kit);
        if (row < rows)
            kit_put_string(kit, "\r\n");
    }
}
