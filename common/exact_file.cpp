#include "common/exact_file.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

bool newer(const timespec& a, const timespec& b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// An empty file of the exact name, so that the replacement's lookup finds it and not another
// name differing in case. Its modification time is the oldest there is: the replacement's own
// time is then its real one (it is made later than the old file's whole second).
bool create_placeholder(const std::string& path)
{
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    const timespec times[2] = {{0, UTIME_OMIT}, {0, 0}};
    ::futimens(fd, times);
    ::close(fd);
    return true;
}

} // namespace

bool exact_file_exists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

FileHandle open_exact(const std::string& path, FileAccess access, const Sleeper& sleep)
{
    if (!exact_file_exists(path))
        return {};
    return open_shared(path, access, sleep);
}

bool remove_exact(const std::string& path)
{
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool replace_exact(const std::string& path, std::string_view content, std::string& error)
{
    if (exact_file_exists(path) || resolve_name(path) == path)
        return replace_file(path, content, error);
    // Without the placeholder the replacement would find the other name: that file is never
    // written instead.
    if (!create_placeholder(path)) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    const bool replaced = replace_file(path, content, error);
    if (!replaced)
        ::unlink(path.c_str());
    return replaced;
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
        if (::stat((directory + entry->d_name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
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
