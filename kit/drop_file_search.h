#pragma once
// Where the drop file is: -D names a file, or a directory searched for the known names in the
// order DOOR32.SYS, DOOR.SYS, DORINFO<node>.DEF (decimal, then one hex digit), DORINFO1.DEF,
// CHAIN.TXT. Names match ignoring case; of the files of one name in several letter cases (a stale
// DOOR.SYS beside the BBS's fresh door.sys) the most recently modified stands for it. A node
// directory often keeps stale files of other types from earlier runs too: of those present the
// most recently modified wins, the order breaking ties. A file named by -D is that file when it
// exists, else the newest of its name in another case. Only regular files count: a symbolic link
// in a drop file's place is none.
// The format follows from the file name, never from the content.

#include "kit/drop_file.h"

#include <optional>
#include <string>
#include <vector>

struct DropFileCandidate {
    std::string path;
    DropFileFormat format;
};

// The format a file name says (any case); DOOR.SYS for a name of no known kind.
DropFileFormat drop_file_format_of(const std::string& path);
// The node a DORINFOx.DEF name gives (1-9, A-F as 10-15, and longer decimal numbers); 0 if none.
int dorinfo_node_of(const std::string& path);
// The files to try for a -D value, best first.
std::vector<DropFileCandidate> drop_file_candidates(const std::string& drop_path, int node);
