#pragma once
// A caller's draft as it is kept on disk: the text being written, its message header and the
// cursor, for the caller's next run. The file is binary, numbers little-endian:
//
//   offset  size
//    0       8   magic "SCRVDRFT"
//    8       2   version, 1
//   10       2   flags: bit 0 a private message
//   12       4   the caller's user number
//   16       8   when it was written, seconds since 1970
//   24       2   cursor line (0-based), 26: column (1-based), 28: the window's top line
//   30       4   lengths of from, to, subject and area, one byte each
//   34       2   0
//   36       4   text length
//   40       4   CRC-32 of every byte of the file but these four
//   44           from, to, subject, area, then the text in the store's bytes
//
// A file that is not exactly that long, or whose magic, version or checksum do not match, is
// damaged and never loaded, not even in part.

#include "door/context/door_context.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

constexpr size_t draft_head_size = 44;
// No draft holds more: the largest text and four header texts of 255 bytes.
constexpr size_t draft_size_limit = draft_head_size + 4 * 255 + max_text_lines * 81;

struct Draft {
    int user_number = 0;
    std::time_t written = 0;
    MessageHeader header;
    EditCursor cursor; // line, column and top line are kept
    std::string text;  // the store's bytes, without the NUL
};

std::string draft_file_bytes(const Draft& draft);

enum class DraftCheck {
    sound,
    damaged,    // cut short, grown, or changed since it was written
    other_user, // sound, but written for another user number than the one asked for
};

// Reads the bytes of a draft file for the caller with this user number; the draft is filled only
// when the result is sound.
DraftCheck read_draft_bytes(std::string_view bytes, int user_number, Draft& draft);

// The CRC-32 of IEEE 802.3 (as zip and PNG use it).
uint32_t crc32_of(std::string_view bytes, uint32_t crc = 0);
