#pragma once
// What the text store's operations record of their work: the byte range each one replaced, so
// that the undo history can take a change back and the line table is repaired only where the
// bytes moved. An operation widens a ChangedRange before every byte it writes, inserts or
// removes; the range then always holds everything the operation touched, and the bytes after
// it are those of the text before, moved by delta.

#include <cstdint>
#include <string>
#include <vector>

// One change of the text: at position, the bytes of removed gave way to those of inserted.
struct TextChange {
    uint32_t position = 0;
    std::string removed;
    std::string inserted;
};

// From low on, old_length bytes of the text before gave way to old_length + delta bytes.
struct ChangedRange {
    bool any = false;
    uint32_t low = 0;
    uint32_t old_length = 0;
    int64_t delta = 0;

    uint32_t old_end() const { return low + old_length; }
    uint32_t new_end() const { return static_cast<uint32_t>(low + old_length + delta); }
};

// The store's record. Recording is on while an undo history listens; the line table's range is
// kept always.
struct ChangeLog {
    bool recording = false;
    int depth = 0;              // operations open: the outermost one records the change
    ChangedRange open;          // what the open operation touched
    std::string open_removed;   // the bytes of that range before it
    ChangedRange table;         // bytes moved since the line table last matched the text
    std::vector<TextChange> changes; // finished and not yet taken
};
