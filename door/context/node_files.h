#pragma once
// The files of the node directory under the names the BBS gives them. A BBS on a POSIX system
// writes its files in one letter case: Magicka MSGINF and MSGTMP, WWIV msginf and msgtmp (and,
// for a new post, no msgtmp at all, reading back only msgtmp). The name of a node file is
// therefore taken from the case of MSGINF as found there: all lower case when MSGINF is, else the
// name as the door knows it. Another file whose name differs only in case (a stale MSGTMP from an
// earlier run beside the BBS's msgtmp) is never used: the path given is exact, to be read,
// written and removed through common/exact_file.h.
//
// Where no MSGINF is found there is no case to follow: the name found in any case, else the
// name as the door knows it. Of several MSGINF files differing in case, the most recently
// modified is the BBS's.

#include <string>
#include <string_view>

// node_dir + name (name as the door knows it: "MSGTMP", "QUOTES.TXT", "DOOR.SYS").
std::string node_file_path(const std::string& node_dir, std::string_view name);
