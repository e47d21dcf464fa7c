#include "door/spellcheck/spell_commands.h"

#include "common/control_codes.h"
#include "door/screen/menu_character.h"
#include "door/screen/screen.h"
#include "door/spellcheck/correction.h"
#include "door/spellcheck/skip_list.h"
#include "door/spellcheck/spell_help.h"
#include "door/spellcheck/spell_screen.h"
#include "spell/user_word_file.h"

#include <string>

namespace {
// How long a message on the prompt line stands before the spell check goes on.
constexpr uint32_t prompt_message_ms = 3000;

// Done with the word without changing it: shown plainly again, the search goes on after it.
KeyOutcome pass_word(SpellSession& session)
{
    show_current_word(session, WordShow::plain);
    session.resume = session.word.position + static_cast<uint32_t>(session.word.text.size());
    kit_set_cursor(session.door.kit, prompt_row, 1);
    return KeyOutcome::settled;
}

void draw_adding(SpellSession& session)
{
    Kit& kit = session.door.kit;
    const DoorSettings& settings = session.door.settings;
    draw_prompt_text(session, " Adding \"");
    kit_set_attribute(kit, settings.bold_menu_colour);
    kit_put_string(kit, session.word.text);
    kit_set_attribute(kit, settings.normal_menu_colour);
    kit_put_string(kit, "\" to user dictionary...");
}

// A caller whose user number the drop file did not give has no user word file of their own (never
// user 1's): the key rings the bell. A word that could not be written (the directory of external
// files not writable by the door's user, a full disk) is said so, with the bell, for as long as
// the skip list's message stands; it is then simply reported again later.
KeyOutcome add_word(SpellSession& session)
{
    if (!session.can_add_words)
        return KeyOutcome::waiting;
    if (session.engine.user_word_path.empty()) {
        kit_put_char(session.door.kit, control_code::bell);
        return KeyOutcome::waiting;
    }
    draw_adding(session);
    std::string copy = session.word.text;
    const UserWordAdd added = add_user_word(session.engine, copy);
    if (added.result == AddResult::failed) {
        kit_put_char(session.door.kit, control_code::bell);
        draw_prompt_text(session, " Unable to add word to user dictionary, notify sysop.");
        kit_sleep(session.door.kit, prompt_message_ms);
    }
    session.dictionary.user_words().forget(); // the word counts from the next lookup on
    return pass_word(session);
}

KeyOutcome skip_all(SpellSession& session)
{
    if (!add_to_skip_list(session.door.skip_list, session.word.text)) {
        draw_prompt_text(session, " Unable to add any more words to skip list.");
        kit_sleep(session.door.kit, prompt_message_ms);
    }
    return pass_word(session);
}
} // namespace

KeyOutcome act_on_spell_key(SpellSession& session, Key key)
{
    switch (menu_character(key)) {
    case 'Q':
    case menu_character(Key::escape): return KeyOutcome::leave;
    case 'C': return correction_dialogue(session) ? KeyOutcome::settled : KeyOutcome::waiting;
    case 'A': return add_word(session);
    case 'S': return pass_word(session);
    case 'K': return skip_all(session);
    case 'H': show_spell_help(session); return KeyOutcome::waiting;
    default: return KeyOutcome::waiting;
    }
}
