/*
 * Opens and checks a directory, then reads, replaces, renames and removes files in it.
 * DraftDirectory::open keeps the descriptor only when each check has passed, and the other methods
 * test valid() before they use it. write goes through a temporary file; temporary_name and
 * is_temporary_of share the letters and suffix length, so leftovers can be recognised and given to
 * remove_older.
 */
#include "door/save/draft_directory.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

constexpr std::string_view temporary_letters =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr size_t temporary_suffix_length = 6;
constexpr int temporary_attempts = 100;

std::string reason(const std::string& path, int error)
{
    return path + ": " + std::strerror(error);
}

int open_directory(const std::string& path)
{
    int fd;
    do {
        // A signal can interrupt the call, so EINTR means trying again; after another error errno
        // is left for the caller to read.
        fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// A name no other write of this door has: the process and the attempt, in six letters and digits.
std::string temporary_name(const std::string& name, int attempt)
{
    // Multiplying by the number of attempts gives each process its own range of values. Process
    // 1234 at attempt 5 gives 123405, written in base 62 with the lowest digit first: "draft"
    // becomes ".draft.P6W000".
    uint64_t value = static_cast<uint64_t>(::getpid()) * temporary_attempts + static_cast<uint64_t>(attempt);
    std::string out = "." + name + ".";
    for (size_t index = 0; index < temporary_suffix_length; ++index) {
        out += temporary_letters[value % temporary_letters.size()];
        value /= temporary_letters.size();
    }
    return out;
}

bool is_ours(const struct stat& info)
{
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

} // namespace

// O_NOFOLLOW looks at the last name only when the path does not end in "/".
std::string without_final_slashes(std::string path)
{
    // "drafts//" becomes "drafts", but the root "/" stays, as the last character is never removed.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path.empty() ? "." : path;
}

DraftDirectory DraftDirectory::open(const std::string& path, bool create)
{
    DraftDirectory result;
    const std::string name = without_final_slashes(path);
    int fd = open_directory(name);
    if (fd < 0 && errno == ENOENT && create) {
        // EEXIST is no failure: another process may have made the directory since the first open.
        // It is opened and checked like one that was there before.
        if (::mkdir(name.c_str(), 0700) != 0 && errno != EEXIST) {
            result.problem_ = reason(name, errno);
            return result;
        }
        fd = open_directory(name);
    }
    if (fd < 0) {
        result.problem_ = errno == ELOOP || errno == ENOTDIR
                              ? name + " is not a directory (a symbolic link is not taken)"
                              : reason(name, errno);
        return result;
    }
    FileHandle directory(fd, false);
    struct stat info {};
    // The checks look at the open descriptor, not the path, so they hold for the very directory
    // that is used afterwards.
    if (::fstat(fd, &info) != 0) {
        result.problem_ = reason(name, errno);
        return result;
    }
    if (info.st_uid != ::geteuid()) {
        result.problem_ = name + " belongs to another user";
        return result;
    }
    // Mode 0755 passes; 0775 is refused for its group write bit.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        result.problem_ = name + " can be written by other users";
        return result;
    }
    result.directory_ = std::move(directory);
    return result;
}

DraftDirectory::Read DraftDirectory::read(const std::string& name, std::string& out, size_t limit,
                                          std::time_t& modified) const
{
    out.clear();
    if (!valid())
        return Read::missing;
    // O_NONBLOCK keeps the open from waiting on a named pipe with no writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one; is_ours then refuses both.
    const int fd = ::openat(directory_.fd(), name.c_str(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Read::missing : Read::refused;
    FileHandle file(fd, false);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !is_ours(info) || info.st_nlink != 1)
        return Read::refused;
    modified = info.st_mtim.tv_sec;
    // One byte beyond the limit is asked for, so a file that grew after fstat is still noticed.
    // After a refusal out may therefore hold bytes that must not be used.
    if (static_cast<size_t>(info.st_size) > limit ||
        !file.read_all(out, static_cast<long>(limit) + 1) || out.size() > limit)
        return Read::refused;
    return Read::found;
}

bool DraftDirectory::write(const std::string& name, std::string_view bytes,
                           std::string& error) const
{
    if (!valid()) {
        error = problem_;
        return false;
    }
    const int at = directory_.fd();
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < temporary_attempts && fd < 0; ++attempt) {
        temporary = temporary_name(name, attempt);
        // O_EXCL makes a name already taken fail with EEXIST, which leads to the next attempt.
        // Errors other than that and EINTR end the loop.
        fd = ::openat(at, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0600);
        if (fd < 0 && errno != EEXIST && errno != EINTR)
            break;
    }
    if (fd < 0) {
        error = reason(name, errno);
        return false;
    }
    FileHandle file(fd, false);
    // The bytes are synced before the rename, so the final name does not come to stand for data
    // not yet on disk. errno is saved at once because close and unlinkat can change it.
    bool ok = ::fchmod(fd, 0600) == 0 && file.write(bytes) && ::fsync(fd) == 0;
    int saved = errno;
    file.close();
    // The rename replaces an older file in one step: a reader finds either the old contents or the
    // new, never a part.
    if (ok && ::renameat(at, temporary.c_str(), at, name.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        ::unlinkat(at, temporary.c_str(), 0);
        error = reason(name, saved);
        return false;
    }
    ::fsync(at);
    error.clear();
    return true;
}

bool DraftDirectory::rename(const std::string& from, const std::string& to) const
{
    return valid() && ::renameat(directory_.fd(), from.c_str(), directory_.fd(), to.c_str()) == 0;
}

bool DraftDirectory::remove(const std::string& name) const
{
    return valid() && ::unlinkat(directory_.fd(), name.c_str(), 0) == 0;
}

void DraftDirectory::remove_older(const std::function<bool(std::string_view name)>& picks,
                                  std::time_t before) const
{
    if (!valid())
        return;
    // closedir closes the descriptor given to fdopendir, so the listing gets one of its own and
    // directory_ stays open. Opening "." anew also starts each listing at the first entry.
    const int listing = ::openat(directory_.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (!picks(name))
            continue;
        struct stat info {};
        // A symbolic link is examined itself rather than its target, so it fails is_ours and
        // stays. A file changed exactly at the given time stays too.
        if (::fstatat(directory_.fd(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            is_ours(info) && info.st_mtim.tv_sec < before)
            ::unlinkat(directory_.fd(), entry->d_name, 0);
    }
    ::closedir(entries);
}

bool is_temporary_of(std::string_view entry, const std::function<bool(std::string_view)>& picks)
{
    if (entry.size() < 2 + temporary_suffix_length || entry[0] != '.')
        return false;
    // Counted from the end, so the name itself may contain dots. In ".draft.P6W000", 13 characters
    // long, the dot is at 6 and picks gets "draft". The length test above keeps this from going
    // below 1.
    const size_t dot = entry.size() - temporary_suffix_length - 1;
    if (entry[dot] != '.')
        return false;
    for (char letter : entry.substr(dot + 1))
        if (temporary_letters.find(letter) == std::string_view::npos)
            return false;
    return picks(entry.substr(1, dot - 1));
}
