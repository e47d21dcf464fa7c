#pragma once
// What the caller can take back and make again. The history listens to the text store's change
// log: each step is the changes of one key (or of one part of a command that makes several, such
// as each cut or paste of the block menu) with the cursor before and after it. A step holds the
// byte ranges replaced, never a copy of the text, so that recording costs the bytes a key
// changes; typed characters join one step up to the end of a word and the blanks after it.
//
// Undoing a step puts its bytes back, range by range from the last, and the cursor where it was
// before the step; redoing does the opposite. Each range is checked against the text before it
// is put back: should the text ever differ from what the history recorded (a change that did
// not go through the store's operations), nothing is changed and the history is dropped, so that
// undo never damages the message.

#include "door/text/text_store.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

class UndoHistory {
public:
    // The history keeps the latest max_steps steps; beyond max_bytes of recorded bytes the oldest
    // go first, but never below min_steps.
    static constexpr size_t max_steps = 1000;
    static constexpr size_t min_steps = 200;
    static constexpr size_t max_bytes = size_t{8} << 20;

    // Starts recording the changes of this text, and forgets every step.
    void attach(TextStore& text);
    // The cursor the next step goes back to: before a key.
    void begin(const EditCursor& cursor);
    // The text's changes since the last step become one, ending at this cursor; none when the
    // text did not change. typed is the character the key typed (0 for any other key): it joins
    // the step of the characters typed just before it at the same place, unless it starts a new
    // word after a blank.
    void end(TextStore& text, const EditCursor& cursor, uint8_t typed = 0);
    // For a command that makes several changes in one key: the changes so far become a step, and
    // the next one starts at this cursor. When the key ends with no change after it, the step
    // ends at the cursor the key leaves.
    void step_done(TextStore& text, const EditCursor& cursor);

    // Take back the latest step, or make the latest undone one again. The offset of the first
    // byte that changed, or none (nothing changed) when there is no such step.
    std::optional<uint32_t> undo(TextStore& text, EditCursor& cursor);
    std::optional<uint32_t> redo(TextStore& text, EditCursor& cursor);

    size_t steps() const { return done_.size(); }
    size_t undone_steps() const { return undone_.size(); }

private:
    struct Step {
        std::vector<TextChange> changes;
        EditCursor before;
        EditCursor after;
        uint8_t typed = 0; // the last character typed into it; 0 for a step of its own
        size_t bytes = 0;
    };
    enum class Direction { back, forward };

    bool joins_last(const EditCursor& before, uint8_t typed) const;
    void add_changes(Step& step);
    void keep_within_limits();
    std::optional<uint32_t> move(TextStore& text, EditCursor& cursor, Direction direction);
    void clear();

    std::deque<Step> done_;
    std::vector<Step> undone_;
    std::vector<TextChange> taken_; // the changes of the step being ended
    EditCursor begin_cursor_;
    bool typing_open_ = false;    // the latest step takes more typed characters
    bool stepped_in_key_ = false; // step_done closed the latest step during this key
    size_t bytes_ = 0;
};
