#pragma once
// The offer of the caller's drafts at the start of editing, on the prompt line: when the draft
// was written, its subject and how many lines it holds, and "Restore it? (y/N)". The newest is
// offered first, then one the caller declined in an earlier run. Y loads it in place of the
// empty or pre-filled text (the run's own message header stays). N keeps the newest for one more
// run, and removes one declined before. A damaged draft is never loaded, not even in part: the
// prompt line says so, and the file is set aside (<user>.BAD) for the sysop.

#include "door/context/door_context.h"
#include "door/save/draft_file.h"

#include <string>

// True when a draft replaced the text. Afterwards the run knows what its newest draft holds.
bool offer_drafts(DoorContext& door);

// The offer's question, before its "(y/N)".
std::string draft_question(const Draft& draft);
