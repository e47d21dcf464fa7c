#pragma once
// Taglines: one-line sayings the caller may add below a saved message. The sysop keeps them in
// the tagline data file "SCRVTAGS.DAT" in the external files directory: plain text, one tagline
// per line, lines ended by CR LF. A lone LF counts as a space (it joins two lines); a line longer
// than 78 characters is broken for the list at its last space (after its 78th character when it
// has none), each part becoming an entry of its own. Inside a tagline "@FN@" and "@LN@" stand for
// the first and the last name of the message's addressee; the F or L may be written in either
// case, the N must be upper case.

#include "door/context/door_context.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

constexpr std::string_view tagline_file_name = "SCRVTAGS.DAT";
// The file is read into a buffer of this size; two bytes stay free for an added LF and the
// terminating zero, so at most 41000 bytes of it are used.
constexpr size_t tagline_buffer_size = 41002;
constexpr size_t tagline_file_limit = tagline_buffer_size - 2;
constexpr int max_taglines = 500;
// The tagline as appended (its "..." prefix and the names filled in) holds at most this many
// bytes before it is broken into lines.
constexpr size_t max_built_tagline = 301;

struct TaglineEntry {
    uint32_t start = 0;  // offset of its first byte in the text
    uint32_t length = 0; // bytes up to and including its LF or line break mark
};

struct TaglineList {
    std::string text; // the wrapped file text; every entry ends in LF or a line break mark
    std::vector<TaglineEntry> entries; // at most max_taglines
};

// Wraps a text by the editor's reflow rule, with one difference: a text that does not end with
// LF gets one appended rather than its last byte replaced. The text ends at its first NUL.
std::string wrap_tagline_text(std::string_view text);

// The list from the file's bytes: the first tagline_file_limit bytes, wrapped and indexed, the
// text cut after the 500th entry.
TaglineList parse_taglines(std::string_view file_bytes);

// What the list shows of an entry: its bytes up to the first CR or LF (or its end).
std::string_view tagline_shown_text(const TaglineList& list, size_t index);

// The first and the last name of an addressee: the name up to its first space, and the part
// after that space (empty when there is none). The name's control bytes are left out.
struct AddresseeNames {
    std::string first;
    std::string last;
};
AddresseeNames addressee_names(std::string_view to);

// The text appended for an entry: "...", the entry without its line end (a CR before the LF is
// kept) with the placeholders filled in, at most max_built_tagline bytes, then wrapped as the list
// is (lines of at most 78 characters, ending with LF).
std::string build_tagline(std::string_view entry, std::string_view to);

// Reads the tagline file of external_dir; false when it cannot be opened.
bool load_taglines(DoorContext& door, TaglineList& list);

// Appends a built tagline to the message file: every byte but CR, each LF written as CR LF.
// Nothing happens when the file cannot be opened; false then or when a write fails.
bool append_tagline(DoorContext& door, std::string_view built);

enum TaglineResult : int {
    tagline_file_missing = -1, // the tagline file cannot be opened; nothing was appended
    tagline_quit = 0,          // the caller left without a tagline
    tagline_chosen = 1,        // the chosen tagline was appended (when the message file opened)
};

// The tagline screen, after a save: shows the list, lets the caller choose one, and appends it to
// the message file at load_path. The random pick uses door.random (0-32767).
int select_tagline(DoorContext& door);
