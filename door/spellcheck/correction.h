#pragma once
// The correction of a misspelled word: the caller types a word, or the number of a suggestion.

#include "door/spellcheck/spell_session.h"
#include "spell/suggestions.h"

#include <string>
#include <string_view>

enum class CorrectionKind {
    none,    // empty input: back to the command prompt, the word not settled
    refused, // "0" or a number beyond the suggestions shown: the bell, and the prompt again
    text,    // the correction, before the case rule
};

struct CorrectionInput {
    CorrectionKind kind = CorrectionKind::none;
    std::string text;
};

// Reads the input as a decimal number (leading blanks, then digits). A number from 1 to
// choosable picks that suggestion; "0" and any larger number are refused; input whose number is 0
// (it does not begin with a digit) is itself the correction.
CorrectionInput interpret_correction(std::string_view input, const PickList& picks, int choosable);

// The correction dialogue on the prompt line. A correction takes the case pattern of the word it
// replaces and is put into the text in place of the word, the paragraph re-wrapped; one that
// would not fit the text's capacity or line limit is refused with the bell, as is a number out of
// range, and the prompt shows again. True when the word was corrected: the search then goes on
// from the start of the correction, so that a misspelled correction is reported at once.
bool correction_dialogue(SpellSession& session);
