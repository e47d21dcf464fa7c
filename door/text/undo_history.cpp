#include "door/text/undo_history.h"

#include "door/text/edit_support.h"

#include <algorithm>

namespace {

// What a change costs the history: its bytes and its record.
size_t change_bytes(const TextChange& change)
{
    return change.removed.size() + change.inserted.size() + sizeof(TextChange);
}

bool is_blank(uint8_t typed)
{
    return typed == ' ' || typed == '\t';
}

bool same_place(const EditCursor& a, const EditCursor& b)
{
    return a.line == b.line && a.column == b.column;
}

// A cursor brought inside the text, for a step whose cursor the text can no longer hold.
void keep_inside(const TextStore& text, EditCursor& cursor)
{
    edit_support::prepare(text, cursor);
    cursor.top_line = std::min(cursor.top_line, cursor.line);
    edit_support::clamp_bottom(text, cursor);
}

} // namespace

void UndoHistory::attach(TextStore& text)
{
    clear();
    text.set_recording(true);
}

void UndoHistory::clear()
{
    done_.clear();
    undone_.clear();
    taken_.clear();
    typing_open_ = false;
    bytes_ = 0;
}

void UndoHistory::begin(const EditCursor& cursor)
{
    begin_cursor_ = cursor;
    stepped_in_key_ = false;
}

bool UndoHistory::joins_last(const EditCursor& before, uint8_t typed) const
{
    if (typed == 0 || !typing_open_ || done_.empty())
        return false;
    const Step& last = done_.back();
    return same_place(last.after, before) && !(is_blank(last.typed) && !is_blank(typed));
}

// Moves the taken changes into the step; an insertion right after the step's last one grows it.
void UndoHistory::add_changes(Step& step)
{
    for (TextChange& change : taken_) {
        const size_t cost = change_bytes(change);
        if (!step.changes.empty()) {
            TextChange& last = step.changes.back();
            if (last.removed.empty() && change.removed.empty() &&
                change.position == last.position + last.inserted.size()) {
                last.inserted += change.inserted;
                step.bytes += change.inserted.size();
                bytes_ += change.inserted.size();
                continue;
            }
        }
        step.bytes += cost;
        bytes_ += cost;
        step.changes.push_back(std::move(change));
    }
    taken_.clear();
}

void UndoHistory::end(TextStore& text, const EditCursor& cursor, uint8_t typed)
{
    if (!text.recording()) { // a new text (allocated again): nothing recorded refers to it
        attach(text);
        begin_cursor_ = cursor;
        return;
    }
    text.take_changes(taken_);
    if (taken_.empty()) {
        // A command's last step ends where the caller is when the command is over.
        if (stepped_in_key_ && !done_.empty())
            done_.back().after = cursor;
        return;
    }
    undone_.clear();
    if (joins_last(begin_cursor_, typed)) {
        Step& last = done_.back();
        add_changes(last);
        last.after = cursor;
        last.typed = typed;
    } else {
        Step step;
        step.before = begin_cursor_;
        step.after = cursor;
        step.typed = typed;
        add_changes(step);
        done_.push_back(std::move(step));
    }
    typing_open_ = typed != 0;
    begin_cursor_ = cursor;
    keep_within_limits();
}

void UndoHistory::step_done(TextStore& text, const EditCursor& cursor)
{
    end(text, cursor);
    begin(cursor);
    stepped_in_key_ = true;
}

void UndoHistory::keep_within_limits()
{
    while (done_.size() > max_steps || (bytes_ > max_bytes && done_.size() > min_steps)) {
        bytes_ -= done_.front().bytes;
        done_.pop_front();
    }
}

std::optional<uint32_t> UndoHistory::undo(TextStore& text, EditCursor& cursor)
{
    return move(text, cursor, Direction::back);
}

std::optional<uint32_t> UndoHistory::redo(TextStore& text, EditCursor& cursor)
{
    return move(text, cursor, Direction::forward);
}

std::optional<uint32_t> UndoHistory::move(TextStore& text, EditCursor& cursor, Direction direction)
{
    // Changes made since the last step (none inside the main loop) are a step of their own first.
    end(text, cursor);
    typing_open_ = false;
    stepped_in_key_ = false;
    const bool back = direction == Direction::back;
    if (back ? done_.empty() : undone_.empty())
        return std::nullopt;
    Step step = std::move(back ? done_.back() : undone_.back());
    if (back)
        done_.pop_back();
    else
        undone_.pop_back();
    const size_t count = step.changes.size();
    uint32_t first = UINT32_MAX;
    for (size_t done = 0; done < count; ++done) {
        const TextChange& change = step.changes[back ? count - 1 - done : done];
        const std::string& now = back ? change.inserted : change.removed;
        const std::string& then = back ? change.removed : change.inserted;
        if (!restore_bytes(text, change.position, now, then)) {
            // The text is not the one recorded: put back what was done, and keep nothing.
            for (size_t again = done; again-- > 0;) {
                const TextChange& made = step.changes[back ? count - 1 - again : again];
                restore_bytes(text, made.position, back ? made.removed : made.inserted,
                              back ? made.inserted : made.removed);
            }
            clear();
            return std::nullopt;
        }
        first = std::min(first, change.position);
    }
    cursor = back ? step.before : step.after;
    keep_inside(text, cursor);
    begin_cursor_ = cursor;
    if (back) {
        bytes_ -= step.bytes;
        undone_.push_back(std::move(step));
    } else {
        bytes_ += step.bytes;
        done_.push_back(std::move(step));
    }
    return first;
}
