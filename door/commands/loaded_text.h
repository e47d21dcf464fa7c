#pragma once
// Bulk text brought into the editor: a file the sysop loads (or names with -F) and text a caller
// uploads. The bytes are stored as they arrive with three exceptions, each of which would
// otherwise leave text that can be neither seen nor reached:
//   - NUL is dropped (it ends the text);
//   - a CR that is not followed by LF becomes a hard return (CR LF): a lone CR would end the
//     visible part of its line and hide the rest;
//   - a line of more than 78 visible characters gets a line break mark (255) after its 78th
//     byte, and so on for the rest of it. Loading does not word-wrap: the marks stand at fixed
//     places, and the message writer drops them again on save.
// The text never grows beyond the store's capacity or its line limit: what does not fit of the
// inserted bytes is dropped; the text that was already there is kept whole.

#include "common/file_io.h"
#include "door/text/text_store.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A push filter for arriving bytes: NUL dropped, a lone CR completed to CR LF. A CR at the end of
// one piece waits for the first byte of the next, so a CR LF split between two reads stays one
// hard return.
class TransferFilter {
public:
    void feed(uint8_t byte, std::string& out);
    void feed(std::string_view bytes, std::string& out);
    // The end of the input: a CR still waiting is completed.
    void finish(std::string& out);

private:
    bool pending_cr_ = false;
};

// The filter over a whole input.
std::string clean_transfer_bytes(std::string_view bytes);

// Reads a file for loading, filtered, in blocks of 1024 bytes, calling between_blocks after each
// (the kit's turn). It stops at the end of the file, at a read error, or after
// transfer_read_limit bytes of the file (a device or a huge file of NULs would otherwise be read
// without end); whole says whether it reached the end. All of it is read even when little can
// fit, so that the caller can be told how much did not.
constexpr long transfer_read_limit = 4L * 1024 * 1024;
struct TransferFile {
    std::string bytes;
    bool whole = true;
};
TransferFile read_transfer_file(FileHandle& file, const std::function<void()>& between_blocks);

// A message file as the door (and other FidoNet-style writers) saves it, read back into the store's
// vocabulary: a soft carriage return (byte 141), with the space before it, is a soft return again,
// so that a loaded message wraps as it did; an LF right after it belongs to it. Before a hard
// return it is dropped. Takes cleaned bytes (every CR followed by LF).
std::string soft_returns_read_back(std::string_view cleaned);

// Puts a line break mark after the 78th byte of every run of more than 78 visible bytes (a line
// measured up to CR, LF or 255); the rest of such a line is measured as a line of its own.
std::string mark_long_lines(std::string_view text);

// Lines of a text in the store's vocabulary: each ends in LF or a line break mark.
int count_text_lines(std::string_view text);

// The lines of cleaned inserted bytes that were left out when only the first kept of them went
// into the text, as the text would have shown them (over-long lines marked); a line cut in two
// counts as kept.
int lines_left_out(std::string_view inserted, size_t kept);

struct TextLimits {
    uint32_t max_length = 0; // text bytes, without the terminating NUL
    int max_lines = 0;
};

struct SplicedText {
    std::string text;  // before + the kept part of inserted + after, with the marks
    size_t kept = 0;   // bytes of inserted that are in it
};

// The text with cleaned bytes (every CR followed by LF, no NUL) inserted between before and
// after, its long lines marked, keeping the longest start of inserted for which the result fits
// the limits. A CR LF pair of inserted is never split. When not even before + after fits (a text
// already beyond the limits), nothing is inserted and the text is returned as it stands.
SplicedText splice_transfer_text(std::string_view before, std::string_view inserted,
                                 std::string_view after, TextLimits limits);

// Inserts cleaned bytes at the cursor of the store and settles the text: long lines marked, the
// line table rebuilt, what does not fit dropped. The cursor keeps its line and column (the column
// lowered to the line's visible length + 1 when needed), and the bottom line is recomputed for
// the window. Returns the number of inserted bytes kept.
size_t insert_transfer_text(TextStore& text, EditCursor& cursor, std::string_view cleaned,
                            int screen_rows);
