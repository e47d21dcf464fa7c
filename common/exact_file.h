#pragma once
// Files under their exact names. The file layer's lookup (resolve_name) takes another file whose
// name differs only in letter case when the exact one is missing. In a BBS node directory that
// other file can be a stale one: an upper-case MSGTMP left by an earlier run beside the lower-case
// msgtmp the BBS reads, or in its place when the BBS wrote none. A file the door must never read
// or overwrite by mistake is handled through these, which touch the exact name only.

#include "common/file_io.h"

#include <string>
#include <string_view>

bool exact_file_exists(const std::string& path);

// open_shared on the exact name; an invalid handle when no file has it (whatever other files of
// the directory differ from it only in case). For the access modes that read or append.
FileHandle open_exact(const std::string& path, FileAccess access, const Sleeper& sleep);

// Removes the file of that exact name; false when there was none or it could not be removed.
bool remove_exact(const std::string& path);

// replace_file for the exact name, also when only names differing in case exist beside it: the
// new file then gets the exact name and the others stay as they were.
bool replace_exact(const std::string& path, std::string_view content, std::string& error);

// Of the files in directory whose names equal name ignoring case, the most recently modified
// (of equal times the first in byte order), as a path in directory; "" when there is none.
std::string newest_matching_file(const std::string& directory, std::string_view name);
