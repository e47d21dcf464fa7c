#include "door/startup/draft_offer.h"

#include "common/control_codes.h"
#include "door/editor/left_out_message.h"
#include "door/commands/loaded_text.h"
#include "door/save/drafts.h"
#include "door/screen/screen.h"
#include "door/screen/yes_no_prompt.h"

#include <algorithm>
#include <cstdio>

namespace
{

constexpr uint32_t damaged_message_ms = 3000;
constexpr size_t longest_subject = 30;

std::string when_text(std::time_t when)
{
    std::tm time{};
    localtime_r(&when, &time);
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:%02d", time.tm_hour % 24, time.tm_min % 60);
    return clock_date_text(time) + " " + clock;
}

enum class Answer { restore, decline, run_ended };

Answer ask(DoorContext& door, const Draft& draft)
{
    const bool yes = ask_yes_no(door, draft_question(draft), UsualAnswer::no);
    if (kit_ended(door.kit))
        return Answer::run_ended;
    return yes ? Answer::restore : Answer::decline;
}

// The cursor of a draft, brought into the text as it is now.
EditCursor cursor_within(const TextStore& text, EditCursor cursor)
{
    cursor.line = static_cast<int16_t>(std::clamp<int>(cursor.line, 0, text.line_count() - 1));
    cursor.column = static_cast<int16_t>(
        std::clamp<int>(cursor.column, 1, visible_length(text, cursor.line) + 1));
    cursor.top_line = static_cast<int16_t>(std::clamp<int>(cursor.top_line, 0, cursor.line));
    cursor.bottom_line = cursor.line;
    return cursor;
}

void restore(DoorContext& door, const Draft& draft)
{
    set_text(door.text, door.cursor, draft.text);
    door.cursor = cursor_within(door.text, draft.cursor);
    // A run with a lower line limit than the one that wrote the draft.
    const int lines = count_text_lines(draft.text);
    tell_left_out(door, {std::max(0, lines - door.text.line_count()), false}, "the draft");
}

// A draft that cannot be loaded goes aside, so that it is never offered again; the caller is told
// when it was theirs but damaged.
void set_aside(DoorContext& door, const DraftDirectory& directory, const std::string& name,
               bool tell, std::time_t modified)
{
    const int user = door.kit.door_control.user_number;
    directory.rename(name, draft_file_name(user, DraftSlot::damaged));
    if (!tell)
        return;
    const std::string of = modified > 0 ? " of " + when_text(modified) : "";
    write_prompt_message(door, " Your draft" + of + " is damaged and cannot be restored.");
    kit_put_char(door.kit, control_code::bell);
    kit_sleep(door.kit, damaged_message_ms);
}

// Reads the draft of a slot; false when there is none to offer (none, or one set aside).
bool look(DoorContext& door, const DraftDirectory& directory, DraftSlot slot, Draft& draft)
{
    const int user = door.kit.door_control.user_number;
    const std::string name = draft_file_name(user, slot);
    std::string bytes;
    std::time_t modified = 0;
    const DraftDirectory::Read read = directory.read(name, bytes, draft_size_limit, modified);
    if (read == DraftDirectory::Read::missing)
        return false;
    const DraftCheck check = read == DraftDirectory::Read::found
                                 ? read_draft_bytes(bytes, user, draft)
                                 : DraftCheck::damaged;
    if (check == DraftCheck::sound)
        return true;
    // Another caller's draft under this name is not this caller's business.
    set_aside(door, directory, name, check == DraftCheck::damaged, modified);
    return false;
}

} // namespace

std::string draft_question(const Draft& draft)
{
    std::string question = " Draft";
    const std::string& subject = draft.header.subject;
    if (!subject.empty() && subject != "N/A")
        question += " \"" + shown_outside_text(subject.substr(0, longest_subject)) + "\"";
    const int lines = count_text_lines(draft.text);
    question += " of " + when_text(draft.written) + ", " + std::to_string(lines) +
                (lines == 1 ? " line" : " lines") + ". Restore it? ";
    return question;
}

bool offer_drafts(DoorContext& door)
{
    DraftKeeping& keeping = door.draft;
    if (!keeping.enabled)
        return false;
    keeping.kept_text = text_bytes(door.text);
    keeping.next_check_ms = kit_system(door.kit).monotonic_ms() + draft_interval_ms;
    const DraftDirectory directory = open_draft_directory(door.settings);
    if (!directory.valid())
        return false;
    const int user = door.kit.door_control.user_number;
    const std::string newest = draft_file_name(user, DraftSlot::newest);
    const std::string declined = draft_file_name(user, DraftSlot::declined);
    bool declined_newest = false;
    bool restored = false;
    DraftSlot restored_from = DraftSlot::newest;
    for (DraftSlot slot : {DraftSlot::newest, DraftSlot::declined}) {
        Draft draft;
        if (!look(door, directory, slot, draft))
            continue;
        const Answer answer = ask(door, draft);
        if (answer == Answer::run_ended)
            return false; // the files stay as they were for the next run
        if (answer == Answer::restore) {
            restore(door, draft);
            restored = true;
            restored_from = slot;
            break;
        }
        if (slot == DraftSlot::newest)
            declined_newest = true;
        else
            directory.remove(declined); // declined a second time
    }
    // The newest, declined now, waits one more run in the declined one's place (that one was
    // declined again, set aside, or is this run's text now).
    if (declined_newest)
        directory.rename(newest, declined);
    if (!restored)
        keeping.kept_text = text_bytes(door.text);
    else if (restored_from == DraftSlot::newest ||
             (!declined_newest && directory.rename(declined, newest))) {
        keeping.kept_text = text_bytes(door.text);
        keeping.newest_is_ours = true;
    } else {
        keeping.kept_text.clear(); // the run's text is in no file now: it is written at once
        keep_draft(door);
    }
    return restored;
}
