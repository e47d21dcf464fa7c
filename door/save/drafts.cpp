/*
 * Decides when the caller's text goes to disk and which draft files may be removed.
 * prepare_draft_directory must run first: it leaves draft_dir empty when there are to be no
 * drafts, and start_keeping_drafts turns that into the enabled flag. From then on keep_draft and
 * drop_draft share door.draft, where kept_text spares the disk an unchanged text and
 * newest_is_ours keeps the run from removing a newest draft it did not write.
 */
#include "door/save/drafts.h"

#include "door/commands/loaded_text.h"

#include <string_view>
#include <sys/stat.h>

namespace
{

constexpr std::time_t seconds_per_day = 24 * 60 * 60;
constexpr std::time_t temporary_age_seconds = 60 * 60;
constexpr std::string_view empty_text = "\n";

std::string_view slot_extension(DraftSlot slot)
{
    switch (slot) {
    case DraftSlot::newest: return ".DRF";
    case DraftSlot::declined: return ".DRO";
    case DraftSlot::damaged: return ".BAD";
    }
    return ".DRF";
}

// A draft file's name: a user number of 1 to 9 digits and one of the slots' extensions.
bool is_draft_name(std::string_view name)
{
    // The dot's position is the number of digits, so "1234567890.DRF" is refused. The extension
    // runs from the first dot and must match exactly: "12.drf" and "12.DRF.x" are no draft names,
    // and the clean-up by this test passes over them.
    const size_t dot = name.find('.');
    if (dot == 0 || dot == std::string_view::npos || dot > 9)
        return false;
    for (char digit : name.substr(0, dot))
        if (digit < '0' || digit > '9')
            return false;
    const std::string_view extension = name.substr(dot);
    for (DraftSlot slot : {DraftSlot::newest, DraftSlot::declined, DraftSlot::damaged})
        if (extension == slot_extension(slot))
            return true;
    return false;
}

} // namespace

std::string draft_file_name(int user_number, DraftSlot slot)
{
    return std::to_string(user_number) + std::string(slot_extension(slot));
}

DraftDirectory open_draft_directory(const DoorSettings& settings)
{
    return DraftDirectory::open(settings.draft_dir, false);
}

std::string prepare_draft_directory(DoorSettings& settings, std::time_t now)
{
    const bool chosen = !settings.draft_dir.empty();
    if (!chosen)
        settings.draft_dir = settings.external_dir + "DRAFTS/";
    // Drafts switched off are no problem to report: the directory is neither made nor cleaned.
    if (settings.draft_days <= 0) {
        settings.draft_dir.clear();
        return {};
    }
    const DraftDirectory directory = DraftDirectory::open(settings.draft_dir, true);
    if (!directory.valid()) {
        // An external files directory the door may not write (an installation left as root
        // made it) has no drafts, without a word at every start: standard error may be the
        // caller's terminal. A directory the sysop chose, or one that is there but not safe,
        // is reported.
        struct stat info {};
        // lstat does not follow a link, so even a dangling one counts as something there and is
        // reported; with a final slash the system would follow it. The path is needed here, before
        // draft_dir is cleared.
        const bool made_nothing = ::lstat(without_final_slashes(settings.draft_dir).c_str(), &info) != 0;
        settings.draft_dir.clear();
        return chosen || !made_nothing ? directory.problem() : std::string();
    }
    // With draft_days at 30 the limit lies 2592000 seconds before now.
    directory.remove_older(is_draft_name, now - settings.draft_days * seconds_per_day);
    // The hour's grace leaves a write under way in another run its temporary file.
    directory.remove_older(
        [](std::string_view name) { return is_temporary_of(name, is_draft_name); },
        now - temporary_age_seconds);
    return {};
}

void start_keeping_drafts(DoorContext& door)
{
    door.draft = {};
    door.draft.enabled = !door.settings.draft_dir.empty() && door.kit.door_control.user_number > 0;
}

Draft current_draft(const DoorContext& door)
{
    Draft draft;
    draft.user_number = door.kit.door_control.user_number;
    draft.written = door.now();
    draft.header = door.header;
    draft.cursor = door.cursor;
    draft.text = text_bytes(door.text);
    return draft;
}

bool keep_draft(DoorContext& door)
{
    DraftKeeping& keeping = door.draft;
    if (!keeping.enabled || !door.text.allocated())
        return false;
    std::string text = text_bytes(door.text);
    // A changed header or cursor alone causes no write. Equal text does not prove that this run's
    // file exists, hence the flag as the answer: after drop_draft the same text gives false.
    if (text == keeping.kept_text)
        return keeping.newest_is_ours;
    // When the caller has deleted everything, the draft written earlier stays on disk.
    if (text == empty_text)
        return false;
    Draft draft = current_draft(door);
    std::string error;
    const std::string name = draft_file_name(draft.user_number, DraftSlot::newest);
    if (!open_draft_directory(door.settings).write(name, draft_file_bytes(draft), error))
        return false;
    // Updated only after a successful write, so that after a failed one the next call tries the
    // same text again.
    keeping.kept_text = std::move(text);
    keeping.newest_is_ours = true;
    return true;
}

void keep_draft_when_due(DoorContext& door)
{
    if (!door.draft.enabled)
        return;
    const int64_t now = kit_system(door.kit).monotonic_ms();
    if (now < door.draft.next_check_ms)
        return;
    // Moved on whatever keep_draft returns, so a failing disk is not tried at every key: a check
    // at 12000 ms puts the next at 17000.
    door.draft.next_check_ms = now + draft_interval_ms;
    keep_draft(door);
}

void drop_draft(DoorContext& door)
{
    DraftKeeping& keeping = door.draft;
    if (!keeping.enabled || !keeping.newest_is_ours)
        return;
    open_draft_directory(door.settings)
        .remove(draft_file_name(door.kit.door_control.user_number, DraftSlot::newest));
    // A second call then does nothing.
    keeping.newest_is_ours = false;
}
