// The change log: the byte moves of the text layer widen the range an operation touched, and copy
// the bytes they are about to change the first time they reach them, so that when the operation
// ends the range and its old bytes are at hand: as a TextChange for the undo history, or to put
// back when the operation is refused. The copy grows with the bytes the operation changes, never
// with the text after them.
#include "door/text/edit_support.h"

#include <algorithm>
#include <cstring>

namespace edit_support {
namespace {

// The parts of [from, to) outside the range before it was widened: bytes as they were (before
// the range they were never moved, after it they are the old tail moved by delta).
struct Widening {
    uint32_t before_from = 0;
    uint32_t before_to = 0;
    uint32_t after_from = 0;
    uint32_t after_to = 0;
};

Widening widen(ChangedRange& range, uint32_t from, uint32_t to)
{
    Widening widening;
    if (!range.any) {
        range = ChangedRange{true, from, to - from, 0};
        widening.after_from = from;
        widening.after_to = to;
        return widening;
    }
    if (from < range.low) {
        widening.before_from = from;
        widening.before_to = range.low;
        range.old_length += range.low - from;
        range.low = from;
    }
    const uint32_t end = range.new_end();
    if (to > end) {
        widening.after_from = end;
        widening.after_to = to;
        range.old_length += to - end;
    }
    return widening;
}

std::string_view bytes_of(const TextStore& store, uint32_t from, uint32_t to)
{
    const TextStore::View text(store);
    return std::string_view(reinterpret_cast<const char*>(text.buffer.data()) + from, to - from);
}

// The bytes the open operation left in its range, as a change with what it replaced; the bytes
// both ends have in common are left out. Nothing when the range holds what it held.
void finish_change(TextStore& store)
{
    TextStore::Raw text(store);
    ChangeLog& log = text.log;
    const ChangedRange range = log.open;
    log.open = {};
    if (!log.recording || !range.any) {
        log.open_removed.clear();
        return;
    }
    std::string_view inserted = bytes_of(text, range.low, range.new_end());
    std::string_view removed = log.open_removed;
    size_t same_start = 0;
    while (same_start < inserted.size() && same_start < removed.size() &&
           inserted[same_start] == removed[same_start])
        ++same_start;
    size_t same_end = 0;
    while (same_end < inserted.size() - same_start && same_end < removed.size() - same_start &&
           inserted[inserted.size() - 1 - same_end] == removed[removed.size() - 1 - same_end])
        ++same_end;
    inserted = inserted.substr(same_start, inserted.size() - same_start - same_end);
    removed = removed.substr(same_start, removed.size() - same_start - same_end);
    if (!inserted.empty() || !removed.empty())
        log.changes.push_back(TextChange{range.low + static_cast<uint32_t>(same_start),
                                         std::string(removed), std::string(inserted)});
    log.open_removed.clear();
}

} // namespace

void note_change(TextStore& store, uint32_t from, uint32_t to)
{
    TextStore::Raw text(store);
    to = std::min(to, text.length);
    from = std::min(from, to);
    widen(text.log.table, from, to);
    if (text.log.depth == 0)
        return;
    const Widening widening = widen(text.log.open, from, to);
    std::string& removed = text.log.open_removed;
    if (widening.before_to > widening.before_from)
        removed.insert(0, bytes_of(text, widening.before_from, widening.before_to));
    if (widening.after_to > widening.after_from)
        removed.append(bytes_of(text, widening.after_from, widening.after_to));
}

void note_moved(TextStore& store, int64_t delta)
{
    TextStore::Raw text(store);
    text.log.table.delta += delta;
    if (text.log.depth > 0)
        text.log.open.delta += delta;
}

bool insert_at(TextStore& store, uint32_t position, std::string_view bytes)
{
    TextStore::Raw text(store);
    if (!text.allocated || position > text.length || bytes.size() > text.capacity - 1 - text.length)
        return false;
    if (bytes.empty())
        return true;
    note_change(text, position, position);
    uint8_t* data = text.buffer.data();
    const uint32_t count = static_cast<uint32_t>(bytes.size());
    std::memmove(data + position + count, data + position, text.length + 1 - position);
    std::memcpy(data + position, bytes.data(), count);
    text.length += count;
    note_moved(text, count);
    return true;
}

void remove_at(TextStore& store, uint32_t position, uint32_t count)
{
    TextStore::Raw text(store);
    if (!text.allocated || position >= text.length)
        return;
    count = std::min(count, text.length - position);
    if (count == 0)
        return;
    note_change(text, position, position + count);
    uint8_t* data = text.buffer.data();
    std::memmove(data + position, data + position + count, text.length + 1 - position - count);
    text.length -= count;
    note_moved(text, -static_cast<int64_t>(count));
}

void write_byte(TextStore& store, uint32_t position, uint8_t value)
{
    TextStore::Raw text(store);
    if (text.buffer[position] == value)
        return;
    note_change(text, position, position + 1);
    text.buffer[position] = value;
}

ChangeScope::ChangeScope(TextStore& text) : text_(text)
{
    ChangeLog& log = TextStore::Raw(text_).log;
    if (log.depth++ == 0) {
        log.open = {};
        log.open_removed.clear();
    }
}

ChangeScope::~ChangeScope()
{
    ChangeLog& log = TextStore::Raw(text_).log;
    if (--log.depth == 0 && !reverted_)
        finish_change(text_);
}

void ChangeScope::revert()
{
    TextStore::Raw text(text_);
    ChangeLog& log = text.log;
    const ChangedRange range = log.open;
    reverted_ = true;
    if (!range.any)
        return;
    // The bytes go back as a move of their own, outside the operation, which then records
    // nothing: only the table's range learns of it.
    const int depth = log.depth;
    log.depth = 0;
    const std::string removed = std::move(log.open_removed);
    remove_at(text, range.low, range.new_end() - range.low);
    insert_at(text, range.low, removed);
    log.depth = depth;
    log.open = {};
    log.open_removed.clear();
    settle_table(text);
}

uint32_t changed_end(const TextStore& store, uint32_t from)
{
    const TextStore::View text(store);
    return text.log.open.any ? std::max(from, text.log.open.new_end()) : from;
}

} // namespace edit_support

void TextStore::set_recording(bool on)
{
    log_.recording = on;
    log_.changes.clear();
}

void TextStore::take_changes(std::vector<TextChange>& into)
{
    for (TextChange& change : log_.changes)
        into.push_back(std::move(change));
    log_.changes.clear();
}
