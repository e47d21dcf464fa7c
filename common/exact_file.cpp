#include "common/exact_file.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool newer(const timespec& a, const timespec& b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

} // namespace

bool exact_file_exists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

FileHandle open_exact(const std::string& path, FileAccess access, const Sleeper& sleep)
{
    // open_shared takes the exact name whenever anything stands under it.
    if (!exact_file_exists(path))
        return {};
    return open_shared(path, access, sleep, FileKind::regular_not_link);
}

bool read_exact_file(const std::string& path, FileAccess access, const Sleeper& sleep,
                     std::string& out, long limit)
{
    FileHandle file = open_exact(path, access, sleep);
    return file.valid() && file.read_all(out, limit);
}

bool remove_exact(const std::string& path)
{
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool replace_exact(const std::string& path, std::string_view content, std::string& error)
{
    return replace_file(path, content, error, NameRule::name_only);
}

std::string newest_matching_file(const std::string& directory, std::string_view name)
{
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr)
        return {};
    const std::string wanted(name);
    std::string found;
    timespec found_time{};
    while (const dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, wanted.c_str()) != 0)
            continue;
        struct stat info {};
        if (::lstat((directory + entry->d_name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (found.empty() || newer(info.st_mtim, found_time) ||
            (!newer(found_time, info.st_mtim) && found > entry->d_name)) {
            found = entry->d_name;
            found_time = info.st_mtim;
        }
    }
    ::closedir(dir);
    return found.empty() ? std::string() : directory + found;
}
