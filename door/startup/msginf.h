#pragma once
// MSGINF, the message header the BBS writes into the node directory, six text lines:
//   1 from   2 to (a "#number" suffix is removed)   3 subject   4 message number (ignored)
//   5 area   6 private flag ("YES" or "NO")
// A field holds at most 80 characters; the rest of a longer line is skipped, so that the fields
// after it never shift. Lines may end in CR LF or LF alone. When the file ends early, the field
// being read ends there and the ones after it are empty.

#include "common/file_io.h"
#include "door/context/door_context.h"

#include <string>
#include <string_view>

constexpr size_t msginf_field_length = 80;

// The header from the file's text (already read in text mode). header_present is 1.
MessageHeader parse_msginf(std::string_view file_text);

// node_dir + "MSGINF" (found in any case; of several, the newest); "N/A" in every field and
// header_present 0 when it cannot be read.
MessageHeader read_msginf(const std::string& node_dir, const Sleeper& sleep);

// "All #12" gives "All": the last space and what follows go when it is "#" and only letters
// and digits.
std::string without_number_suffix(const std::string& to);
