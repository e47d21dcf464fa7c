#pragma once
// The spell check's help: help file 05 over the whole screen, then the check's screen drawn again
// with the word highlighted and the command prompt, which reads " Spell Command : " here.

#include "door/spellcheck/spell_session.h"

void show_spell_help(SpellSession& session);
