#pragma once
// The caller's drafts. While a message is being written the door keeps its text, header and
// cursor in a file of the caller's, named by the user number, so that a run that ends without a
// save loses nothing: a hang-up, the time or inactivity limit, a signal, a stalled caller, a save
// that fails, and the caller's own quit. The next run for the same user, on any node, offers it
// (door/startup/draft_offer.h). Per user, in the draft directory (draft_directory.h):
//   <user>.DRF  the newest draft: this run's, once it has written one
//   <user>.DRO  a draft the caller declined once: offered once more, then removed
//   <user>.BAD  a draft found damaged, set aside for the sysop
// A run whose user number is unknown (0) keeps none, and nothing of a draft ever reaches the
// message file unless the caller restores it and saves.

#include "door/context/door_context.h"
#include "door/save/draft_directory.h"
#include "door/save/draft_file.h"

#include <ctime>
#include <string>

enum class DraftSlot { newest, declined, damaged };

std::string draft_file_name(int user_number, DraftSlot slot);

// The draft directory of the run's settings, draft_dir: made when it is missing.
DraftDirectory open_draft_directory(const DoorSettings& settings);

// Before the kit starts: settles draft_dir (external_dir + "DRAFTS/" unless -DRAFTDIR named
// one), makes the directory, and removes drafts last written more than draft_days ago and
// temporaries an hour old. Returns "" or, when no draft can be kept, the reason (draft_dir is
// then empty).
std::string prepare_draft_directory(DoorSettings& settings, std::time_t now);

// Once the kit knows the caller: whether the run keeps drafts.
void start_keeping_drafts(DoorContext& door);

// The draft as this run would keep it now.
Draft current_draft(const DoorContext& door);

// Writes the text as the newest draft when it differs from what that holds (or held as editing
// began) and is not empty. True when the draft holds the text.
bool keep_draft(DoorContext& door);
// The same after a key, at most once every few seconds of the kit's clock (from the start of
// editing on, so that a caller who just types a line never waits for the disk).
constexpr int64_t draft_interval_ms = 5000;
void keep_draft_when_due(DoorContext& door);
// A save has put the text where it belongs: the newest draft goes, when it is this run's.
void drop_draft(DoorContext& door);
