#pragma once
// Files under their exact names: the files of a BBS node directory. The file layer's lookup
// (resolve_name) takes another file whose name differs only in letter case when the exact one is
// missing. In a node directory that other file can be a stale one: an upper-case MSGTMP left by
// an earlier run beside the lower-case msgtmp the BBS reads, or in its place when the BBS wrote
// none. Other users may also plant a symbolic link, a FIFO or a device there, to have the door
// show what the link names or write a caller's message through it. A file the door must never
// read or overwrite by mistake is handled through these, which touch the exact name only and
// never follow a link of that name (a link among the directories of the path, as BBSes link
// their node directories, is followed as usual).

#include "common/file_io.h"

#include <string>
#include <string_view>

// Whether anything stands under the exact name (a link counts, whatever it names).
bool exact_file_exists(const std::string& path);

// open_shared on the exact name; an invalid handle when no regular file has it (a link, a FIFO
// or a device in its place is a file that cannot be opened). For the access modes that read or
// append.
FileHandle open_exact(const std::string& path, FileAccess access, const Sleeper& sleep);

// Reads the whole file under the exact name as open_exact opens it; false when it cannot.
bool read_exact_file(const std::string& path, FileAccess access, const Sleeper& sleep,
                     std::string& out, long limit);

// Removes what stands under the exact name (a link itself, never what it names); false when there
// was nothing or it could not be removed.
bool remove_exact(const std::string& path);

// replace_file for the exact name, as NameRule::name_only has it: the new regular file is renamed
// over the name, also when only names differing in case exist beside it (the others stay as they
// were), and over a link, a FIFO or a device planted there, which is never followed or written
// into.
bool replace_exact(const std::string& path, std::string_view content, std::string& error);

// Of the regular files in directory whose names equal name ignoring case (links are none), the
// most recently modified (of equal times the first in byte order), as a path in directory; ""
// when there is none.
std::string newest_matching_file(const std::string& directory, std::string_view name);
