#pragma once
// The command keys of the spell check, read while a misspelled word is shown:
//   C  correct it (the correction dialogue)      S  skip it this once
//   A  add it to the caller's user dictionary    K  skip it for the rest of the check
//   H  the spell check's help screen             Q or Esc  leave the check
// A is there only when the configuration lets callers add words. Other keys are ignored.

#include "common/key.h"
#include "door/spellcheck/spell_session.h"

enum class KeyOutcome {
    waiting, // the word is not settled yet: read the next key
    settled, // the search goes on from session.resume
    leave,   // the check ends; the text keeps every change made so far
};

KeyOutcome act_on_spell_key(SpellSession& session, Key key);
