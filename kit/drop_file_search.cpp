/*
 * Finds the drop files a run could use and tells their format, and for DORINFO the node, from the
 * file name alone. A path that names a directory is searched for the known names, and the files
 * present come back newest first. Any other path gives exactly one candidate, whether or not such
 * a file exists, so opening it can still fail.
 */
#include "kit/drop_file_search.h"

#include "kit/text_values.h"

#include "common/exact_file.h"

#include <algorithm>
#include <cctype>
#include <sys/stat.h>

namespace {

std::string base_name(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool is_directory(const std::string& path)
{
    // stat follows links, so a link to a directory counts as one, while the drop files inside are
    // checked with lstat.
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The modification time of a regular file, or nothing when there is none by that name (a link
// is none).
std::optional<timespec> modified(const std::string& path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return info.st_mtim;
}

bool newer(const timespec& a, const timespec& b)
{
    // Nanoseconds decide only between files written within the same second.
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// Nodes 10 to 15 have a one-character form too: node 12 gives DORINFO12.DEF, then DORINFOC.DEF.
// The order of this list settles ties between files of equal age.
std::vector<std::string> directory_names(int node)
{
    std::vector<std::string> names = {"DOOR32.SYS", "DOOR.SYS",
                                      "DORINFO" + std::to_string(node) + ".DEF"};
    if (node >= 10 && node <= 15)
        names.push_back(std::string("DORINFO") + static_cast<char>('A' + node - 10) + ".DEF");
    names.push_back("DORINFO1.DEF");
    names.push_back("CHAIN.TXT");
    return names;
}

} // namespace

DropFileFormat drop_file_format_of(const std::string& path)
{
    std::string name = upper(base_name(path));
    if (name == "DOOR32.SYS")
        return DropFileFormat::door32_sys;
    if (name == "CHAIN.TXT")
        return DropFileFormat::chain_txt;
    // "DORINFO" and ".DEF" take 11 characters, so at least one must stand between them; a bare
    // DORINFO.DEF falls through to the DOOR.SYS format, as does every unknown name.
    if (name.size() > 11 && name.compare(0, 7, "DORINFO") == 0 &&
        name.compare(name.size() - 4, 4, ".DEF") == 0)
        return DropFileFormat::dorinfo;
    return DropFileFormat::door_sys;
}

int dorinfo_node_of(const std::string& path)
{
    std::string name = upper(base_name(path));
    if (drop_file_format_of(path) != DropFileFormat::dorinfo)
        return 0;
    // Safe to cut only because the format check above guarantees more than 11 characters.
    // DORINFOC.DEF leaves "C", which is node 12; 0 means that no node can be told from the name.
    std::string middle = name.substr(7, name.size() - 11);
    if (middle.size() == 1 && middle[0] >= 'A' && middle[0] <= 'F')
        return middle[0] - 'A' + 10;
    long node = 0;
    if (!leading_number(middle, node) || node < 1 || node > 9999)
        return 0;
    return static_cast<int>(node);
}

std::vector<DropFileCandidate> drop_file_candidates(const std::string& drop_path, int node)
{
    std::string path = drop_path.empty() ? "." : drop_path;
    if (!is_directory(path)) {
        // The file named, when it is there; else the newest in another case.
        struct stat info {};
        std::string found = path;
        if (lstat(path.c_str(), &info) != 0) {
            // Keeps the trailing slash: "/bbs/n1/door.sys" gives "/bbs/n1/", and a bare file name
            // gives an empty directory.
            const std::string directory = path.substr(0, path.size() - base_name(path).size());
            if (std::string newest = newest_matching_file(directory, base_name(path));
                !newest.empty())
                found = std::move(newest);
        }
        return {DropFileCandidate{found, drop_file_format_of(found)}};
    }
    if (path.back() != '/')
        path += '/';
    struct Present {
        DropFileCandidate candidate;
        timespec time;
    };
    std::vector<Present> present;
    for (const std::string& name : directory_names(node)) {
        // Of the names differing only in letter case, the newest: the BBS has just written its
        // drop file, and one in another case (a DOOR.SYS of an earlier set-up beside today's
        // door.sys) is older, whichever case it is in.
        std::string found = newest_matching_file(path, name);
        // When no file matches, the path is empty or names no regular file, so there is no time
        // and the name is dropped.
        auto time = modified(found);
        // The same file can turn up twice: for node 1 the list holds DORINFO1.DEF both as the
        // node's own file and as the general one.
        bool seen = std::any_of(present.begin(), present.end(),
                                [&](const Present& p) { return p.candidate.path == found; });
        if (time && !seen)
            present.push_back(Present{DropFileCandidate{found, drop_file_format_of(found)}, *time});
    }
    // A stable sort keeps files with equal times in the order of directory_names, so DOOR32.SYS
    // comes before a DOOR.SYS written at the same moment.
    std::stable_sort(present.begin(), present.end(),
                     [](const Present& a, const Present& b) { return newer(a.time, b.time); });
    std::vector<DropFileCandidate> candidates;
    for (const auto& p : present)
        candidates.push_back(p.candidate);
    return candidates;
}
