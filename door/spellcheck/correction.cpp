/*
 * Lets the caller replace the current misspelled word. correction_dialogue reads a line,
 * interpret_correction sorts it into nothing, a refusal or a replacement text, and replace_word
 * puts that text into the message. On success the session is left with the place to resume the
 * search and the first line to redraw, which the next step of the check uses.
 */
#include "door/spellcheck/correction.h"

#include "common/control_codes.h"
#include "door/screen/screen.h"
#include "door/spellcheck/spell_screen.h"
#include "spell/correction_case.h"

#include <algorithm>

namespace {
constexpr std::string_view correction_prompt = " Enter Correction (or number from pick list) : ";
constexpr std::string_view command_label = " SpellChk Command : ";
constexpr int correction_length = 29;
constexpr long beyond_any_pick = PickList::slots + 1;

// The value of the leading blanks and digits; values beyond the pick list all count as one.
long leading_number(std::string_view input)
{
    size_t i = 0;
    while (i < input.size() && input[i] == ' ')
        ++i;
    long value = 0;
    for (; i < input.size() && input[i] >= '0' && input[i] <= '9'; ++i)
        value = std::min(value * 10 + (input[i] - '0'), beyond_any_pick);
    return value;
}

bool replace_word(SpellSession& session, const std::string& corrected)
{
    CurrentWord& word = session.word;
    // On failure nothing in the session has been touched, so the dialogue can ask again for the
    // same word.
    if (!replace_bytes(session.door.text, word.line, word.position, static_cast<uint32_t>(word.text.size()), corrected))
        return false;
    kit_sleep(session.door.kit, 0);
    session.door.undo.step_done(session.door.text, session.door.cursor); // one step a correction
    session.window.redraw_pending = true;
    session.window.redraw_first = word.line;
    session.resume = word.position;
    return true;
}

std::string read_input(SpellSession& session)
{
    draw_prompt_text(session, correction_prompt);
    kit_set_attribute(session.door.kit, session.door.settings.bold_menu_colour);
    std::string input;
    line_input(session.door, input, correction_length, LineInputCharacters::text);
    return input;
}
} // namespace

CorrectionInput interpret_correction(std::string_view input, const PickList& picks, int choosable)
{
    if (input.empty())
        return {};
    const long number = leading_number(input);
    // This runs before the slot lookup, so the index below stays within the choosable picks. With
    // 5 choosable, "3" takes slot[2] and "6" is refused; "3rd" also counts as 3, since reading
    // stops at the first non-digit.
    if (input == "0" || number > choosable)
        return {CorrectionKind::refused, {}};
    if (number >= 1)
        return {CorrectionKind::text, picks.slot[static_cast<size_t>(number - 1)].word};
    return {CorrectionKind::text, std::string(input)};
}

bool correction_dialogue(SpellSession& session)
{
    for (;;) {
        const std::string input = read_input(session);
        // Checked before the input is interpreted, so that whatever was read when the run ended
        // never changes the text.
        if (kit_ended(session.door.kit))
            return false;
        const CorrectionInput choice = interpret_correction(input, session.picks, choosable_picks(session));
        if (choice.kind == CorrectionKind::none) {
            draw_command_prompt(session, command_label);
            return false;
        }
        if (choice.kind == CorrectionKind::text &&
            replace_word(session, apply_correction_case(session.word.text, choice.text)))
            return true;
        // Reached by a refused number and by a replacement that failed; both ring the bell and
        // read a new line.
        kit_put_char(session.door.kit, control_code::bell);
    }
}
