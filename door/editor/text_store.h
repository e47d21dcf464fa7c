#pragma once
// The message being written: one contiguous byte buffer holding the whole text and a table of
// where each displayed line starts. Word wrap is not a display effect: a wrapped line ends in a
// real byte (the soft return, a lone LF) and reflow re-wraps the paragraph in place.
//
// Byte vocabulary: LF alone = soft return; CR LF = hard return; 255 = line break mark (ends a
// displayed line inside an over-long loaded line, never crossed by reflow, never saved);
// 2 = fixed space (reflow does not break at it); 1 + next byte = Ctrl-A code (two ordinary
// characters for wrapping and columns); other bytes 32-254 = one column each.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int max_text_lines = 500;  // the line table's size
constexpr int max_line_columns = 78; // visible characters a line may hold
constexpr uint8_t soft_return = 10;
constexpr uint8_t carriage_return = 13;
constexpr uint8_t line_break_mark = 255;
constexpr uint8_t fixed_space = 2;
constexpr uint8_t ctrl_a = 1;

struct LineEntry {
    int16_t length = 0; // bytes of the line including its terminator
    uint32_t start = 0; // offset of its first byte in the buffer
};

struct TextStore {
    std::vector<uint8_t> buffer; // capacity bytes; the text, then a NUL
    uint32_t capacity = 0;       // max_lines * 81 + 1
    uint32_t length = 0;         // text bytes before the NUL
    int16_t line_count = 0;
    int16_t max_lines = 0;
    std::array<LineEntry, max_text_lines> lines{};
    bool insert_mode = true;
    bool allocated = false;
};

// All 0-based line indices and 1-based columns; screen_row = line - top_line + 3.
struct EditCursor {
    int16_t line = 0;
    int16_t column = 1;
    int16_t screen_row = 3;
    int16_t top_line = 0;
    int16_t bottom_line = 0;
};

// Line measures.
int line_length_at(const TextStore& text, uint32_t position);   // up to and including LF/255/NUL
int visible_length_at(const TextStore& text, uint32_t position); // before CR, LF, 255 or NUL
int first_word_length_at(const TextStore& text, uint32_t position); // before space, CR or LF
int visible_length(const TextStore& text, int line);
int first_word_length(const TextStore& text, int line);
uint32_t line_start(const TextStore& text, int line);
bool ends_with_hard_return(const TextStore& text, int line);
bool ends_with_soft_return(const TextStore& text, int line);

// Store management. allocate_text fails (false) only when the buffer cannot be had.
bool allocate_text(TextStore& text, EditCursor& cursor, int max_lines);
void clear_text(TextStore& text, EditCursor& cursor);
void release_text(TextStore& text);
int reflow_from(TextStore& text, int line); // breaks minus joins
void rebuild_line_table(TextStore& text, int line);
void enforce_line_limit(TextStore& text, EditCursor& cursor);
// The bottom line for a window: min(top + screen_rows - 5, line_count - 1).
int16_t bottom_line_for(const TextStore& text, int top_line, int screen_rows);

// Replaces the whole text with these bytes (already in the store's vocabulary), ending it with a
// soft return when it does not end in LF, and rebuilds the table; keeps what fits.
void set_text(TextStore& text, EditCursor& cursor, std::string_view bytes);
// The text bytes, without the NUL.
std::string text_bytes(const TextStore& text);

// What an editing operation did, for the screen update of the main loop.
struct EditResult {
    bool applied = false;  // false: refused, text and cursor unchanged
    bool bell = false;     // the refusal sounds the bell
    bool wrapped = false;  // reflow ran and moved text across lines
    int line_delta = 0;    // change in the line count
    int inserted = 0;      // bytes inserted at the cursor (typing, macros)
    int first_column = 0;  // column of the first changed character on the old current line
};

// The editing operations of the main loop. Each keeps every invariant.
EditResult type_key(TextStore& text, EditCursor& cursor, int key); // 1, 9, 32-254 but 141
EditResult insert_macro(TextStore& text, EditCursor& cursor, std::string_view macro);
EditResult split_line(TextStore& text, EditCursor& cursor);   // Enter
EditResult open_line(TextStore& text, EditCursor& cursor);    // Ctrl-J
EditResult delete_line(TextStore& text, EditCursor& cursor);  // Ctrl-Y
EditResult delete_char(TextStore& text, EditCursor& cursor);  // Del
EditResult backspace(TextStore& text, EditCursor& cursor);    // Backspace
EditResult centre_line(TextStore& text, EditCursor& cursor);  // Ctrl-C
EditResult right_justify(TextStore& text, EditCursor& cursor); // Ctrl-T
EditResult remove_slash_command(TextStore& text, EditCursor& cursor);

// Inserts bytes at a position (the store's vocabulary), then reflows and rebuilds from that line.
// Refused (false) when they do not fit the capacity or the line limit. Used by quoting, paste,
// upload and replace.
bool insert_bytes(TextStore& text, int line, uint32_t position, std::string_view bytes);
// Removes count bytes at a position, then reflows and rebuilds from that line.
void erase_bytes(TextStore& text, int line, uint32_t position, uint32_t count);

// Empty when every invariant holds, else a description of the first one broken.
std::string check_invariants(const TextStore& text, const EditCursor& cursor);
