// Ctrl-K: the interactive spell check. It walks the whole message, stops at every word that
// neither the dictionaries nor the caller's skip list know, shows it in its text window with the
// suggestions, and lets the caller correct it, add it to the user dictionary, or skip it once or
// for the rest of the check. Corrections change the text at once; leaving keeps them.
#include "door/spellcheck/spell_check.h"

#include "door/screen/screen.h"
#include "door/screen/screen_redraw.h"
#include "door/spellcheck/skip_list.h"
#include "door/spellcheck/spell_commands.h"
#include "door/spellcheck/spell_screen.h"
#include "door/spellcheck/spell_session.h"
#include "door/spellcheck/word_walker.h"
#include "spell/dictionary_file.h"
#include "spell/word_check.h"

#include <algorithm>
#include <optional>

namespace {
constexpr std::string_view command_label = " SpellChk Command : ";
constexpr std::string_view no_dictionary = " Dictionary not available, checking user dictionary only.";
constexpr uint32_t no_dictionary_ms = 3000;

std::string_view text_view(const TextStore& text)
{
    return {reinterpret_cast<const char*>(text.buffer().data()), text.length()};
}

// Without the main dictionary (none could be opened or created, or it is damaged) the words are
// looked up in the user dictionary alone; the caller is told so before the check goes on.
void warn_without_dictionary(SpellSession& session)
{
    if (probe_dictionary(session.engine) == DictionaryStatus::available)
        return;
    draw_prompt_text(session, no_dictionary);
    kit_sleep(session.door.kit, no_dictionary_ms);
}

// False when the dictionary paths cannot be set (an external_dir too long for a path): then no
// dictionary can be used at all, and the caller is told so.
bool start_check(SpellSession& session)
{
    DoorContext& door = session.door;
    door.skip_list.clear();
    if (!set_door_spell_paths(session.engine, door.settings.external_dir, door.kit.door_control.user_number)) {
        draw_prompt_text(session, no_dictionary);
        kit_sleep(door.kit, no_dictionary_ms);
        return false;
    }
    clear_check_area(session);
    session.window = {};
    session.window.redraw_pending = true;
    warn_without_dictionary(session);
    draw_searching(session, SearchingClear::normal);
    draw_pick_bar(session);
    return true;
}

std::optional<uint32_t> next_misspelled(SpellSession& session, uint32_t from)
{
    const WordPasses passes = [&session](std::string_view word) {
        if (skip_list_holds(session.door.skip_list, word))
            return true;
        std::string copy(word);
        const bool correct = check_word(session.engine, session.dictionary, copy).correct;
        kit_sleep(session.door.kit, 0);
        return correct || kit_ended(session.door.kit);
    };
    const std::optional<uint32_t> found = find_next_misspelled(text_view(session.door.text), from, passes);
    session.dictionary.release(); // not held open while the caller decides
    return found;
}

// The line holding the word, searched from the line of the word before: lines already passed are
// never searched again.
int line_of_word(SpellSession& session, uint32_t position)
{
    const TextStore& text = session.door.text;
    int line = session.window.search_line;
    while (line + 1 < std::min<int>(text.line_count(), max_text_lines) &&
           line_start(text, line) + static_cast<uint32_t>(text.lines()[static_cast<size_t>(line)].length) <= position)
        ++line;
    session.window.search_line = line;
    return line;
}

// A word below the window scrolls it so that the word's line is the second one shown (the first
// on a window of one line).
void bring_word_into_window(SpellSession& session)
{
    SpellWindow& window = session.window;
    if (session.word.line > window_last_line(session)) {
        window.first = window_start_for(session, session.word.line);
        draw_text_window(session);
    } else if (window.redraw_pending) {
        draw_window_from(session, window.redraw_first);
    }
    window.redraw_pending = false;
}

void show_word(SpellSession& session, uint32_t position)
{
    CurrentWord& word = session.word;
    word.position = position;
    word.text = word_at(text_view(session.door.text), position);
    word.line = line_of_word(session, position);
    bring_word_into_window(session);
    show_current_word(session, WordShow::highlighted);
    session.picks.clear();
    session.suggester.suggest(word.text, session.picks);
    session.dictionary.release();
    draw_pick_list(session);
    draw_command_prompt(session, command_label);
}

// False when the caller leaves the check (or the run ends).
bool deal_with_word(SpellSession& session, uint32_t position)
{
    show_word(session, position);
    const ScreenRedraw open(session.door, [&session] { redraw_check_screen(session); },
                            PromptLine::kept);
    for (;;) {
        const Key key = kit_get_key(session.door.kit, true);
        if (key.is_none() || kit_ended(session.door.kit))
            return false;
        const KeyOutcome outcome = act_on_spell_key(session, key);
        if (outcome != KeyOutcome::waiting)
            return outcome == KeyOutcome::settled;
    }
}

void report_all_correct(SpellSession& session)
{
    draw_prompt_text(session, " All words spelled correctly, press any key to return to editor.");
    kit_get_key(session.door.kit, true);
}
} // namespace

void spell_check(DoorContext& door)
{
    SpellSession session(door);
    if (!start_check(session))
        return;
    for_each_word_to_look_up(text_view(door.text),
                             [&session](std::string_view word) { session.dictionary.want(word); });
    session.dictionary.look_up_wanted();
    std::optional<uint32_t> found = next_misspelled(session, 0);
    if (!found)
        return report_all_correct(session);
    while (found && deal_with_word(session, *found)) {
        draw_searching(session, SearchingClear::blinking);
        found = next_misspelled(session, session.resume);
    }
}
