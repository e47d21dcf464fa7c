/*
 * Sets up the state of a check and works out what fits on the screen: the drawing code takes its
 * line range from here, and choosable_picks limits the numbers to suggestions that have a row.
 */
#include "door/spellcheck/spell_session.h"

#include <algorithm>

namespace {
constexpr std::string_view menu_with_add = "^Change  ^Add  ^Skip  S^kipAll  ^Quit  ^Help";
constexpr std::string_view menu_without_add = "^Change  ^Skip  S^kipAll  ^Quit  ^Help";
} // namespace

SpellLayout spell_layout(int screen_rows)
{
    const int last_text_row = screen_rows - 2;
    SpellLayout layout;
    // On 14 rows the text area ends at row 12, leaving 12 - 10 + 1 = 3 suggestions; on 8 rows the
    // bar goes and the count, -3, becomes 0.
    layout.window_lines = std::clamp(last_text_row - spell_window_row + 1, 1, spell_window_lines);
    layout.pick_bar = pick_bar_row <= last_text_row;
    layout.pick_rows = std::clamp(last_text_row - first_pick_row + 1, 0, PickList::slots);
    return layout;
}

SpellSession::SpellSession(DoorContext& context)
    : door(context),
      suggester(engine, dictionary,
                context.settings.smart_spell ? SuggestionMode::likely_words : SuggestionMode::same_ending),
      layout(spell_layout(context.settings.screen_rows)),
      can_add_words(context.settings.user_dictionaries),
      menu(can_add_words ? menu_with_add : menu_without_add)
{
    Kit& kit = context.kit;
    // The callback holds a reference to the kit, which must outlive the engine.
    engine.sleep = [&kit](uint32_t milliseconds) { kit_sleep(kit, milliseconds); };
}

int window_last_line(const SpellSession& session)
{
    const int last_of_text = session.door.text.line_count() - 1;
    return std::min(session.window.first + session.layout.window_lines - 1, last_of_text);
}

int window_start_for(const SpellSession& session, int line)
{
    return std::max(0, line - std::min(1, session.layout.window_lines - 1));
}

int choosable_picks(const SpellSession& session)
{
    return std::min(session.picks.count(), session.layout.pick_rows);
}
