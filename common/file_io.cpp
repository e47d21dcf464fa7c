#include "common/file_io.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <time.h>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int lock_retries = 200;
constexpr int retries_without_wait = 10;
constexpr uint32_t retry_wait_ms = 50;
constexpr char ctrl_z = 26;

struct OpenMode {
    int flags;
    bool text;
    bool exclusive;
};

OpenMode open_mode(FileAccess access)
{
    // Writers never open with O_TRUNC: the file is truncated only once the lock is held, so a
    // writer that has to wait cannot destroy what another node is still reading.
    switch (access) {
    case FileAccess::read_binary: return {O_RDONLY, false, false};
    case FileAccess::read_text: return {O_RDONLY, true, false};
    case FileAccess::write_binary_create: return {O_WRONLY | O_CREAT, false, true};
    case FileAccess::write_text_create: return {O_WRONLY | O_CREAT, true, true};
    case FileAccess::append_text: return {O_WRONLY | O_APPEND, true, true};
    }
    return {O_RDONLY, false, false};
}

bool truncates(FileAccess access)
{
    return access == FileAccess::write_binary_create || access == FileAccess::write_text_create;
}

// A whole-file advisory lock. Open-file-description locks conflict between any two opens, also
// within one process; where the system lacks them, classic process locks are the fallback.
bool lock_whole_file(int fd, bool exclusive)
{
    struct flock lock {};
    lock.l_type = static_cast<short>(exclusive ? F_WRLCK : F_RDLCK);
    lock.l_whence = SEEK_SET;
#ifdef F_OFD_SETLK
    if (fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return true;
    if (errno != EINVAL)
        return false;
    lock = {};
    lock.l_type = static_cast<short>(exclusive ? F_WRLCK : F_RDLCK);
    lock.l_whence = SEEK_SET;
#endif
    return fcntl(fd, F_SETLK, &lock) == 0;
}

bool is_lock_conflict(int error) { return error == EAGAIN || error == EACCES; }

// What the open file is: a regular file, a device allowed by kind (kept non-blocking), or
// something refused, with errno set. A directory opens for reading, but it is no file to read;
// a FIFO or a socket can hold a reader or a writer for ever.
bool acceptable(int fd, FileKind kind)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return false;
    if (S_ISREG(info.st_mode))
        return ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
    if (kind == FileKind::regular_or_device && (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)))
        return true;
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return false;
}

// The attempt: open, lock, truncate. Returns the descriptor or -1; *conflict tells a lock
// conflict (retry) from any other failure (give up). The open never waits: O_NONBLOCK makes a
// FIFO without a writer (or reader) open, or fail, at once, and it is then refused.
int open_and_lock(const std::string& name, FileAccess access, FileKind kind, bool& conflict)
{
    conflict = false;
    const OpenMode mode = open_mode(access);
    const int no_link = kind == FileKind::regular_not_link ? O_NOFOLLOW : 0;
    int fd;
    do {
        fd = ::open(name.c_str(), mode.flags | no_link | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    if (!acceptable(fd, kind)) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    if (!lock_whole_file(fd, mode.exclusive)) {
        const int error = errno;
        conflict = is_lock_conflict(error);
        ::close(fd);
        errno = error;
        return -1;
    }
    if (truncates(access) && ::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

long raw_read(int fd, void* buffer, size_t size)
{
    ssize_t count;
    do {
        count = ::read(fd, buffer, size);
    } while (count < 0 && errno == EINTR);
    return static_cast<long>(count);
}

bool raw_write(int fd, const char* bytes, size_t size)
{
    while (size > 0) {
        const ssize_t count = ::write(fd, bytes, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            if (count == 0)
                errno = EIO;
            return false;
        }
        bytes += count;
        size -= static_cast<size_t>(count);
    }
    return true;
}

std::string base_name(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A replacement's temporary file for the file called name is this followed by six letters and
// digits of mkstemp: ".MSGTMP.x1Y2z3".
std::string temporary_name_prefix(const std::string& name)
{
    return "." + name + ".";
}

constexpr std::time_t stale_after_seconds = 3600;

bool is_temporary_name(std::string_view entry, const std::string& prefix)
{
    if (entry.size() != prefix.size() + 6 ||
        ::strncasecmp(entry.data(), prefix.c_str(), prefix.size()) != 0)
        return false;
    return std::all_of(entry.begin() + static_cast<long>(prefix.size()), entry.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

bool path_exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string system_reason(const std::string& name, int error)
{
    return name + ": " + std::strerror(error);
}

mode_t current_umask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// As found, a symbolic link is followed, so that the file it names is replaced and the link
// stays; by name only, the name is the target whatever stands there.
std::string replacement_target(const std::string& path, NameRule rule)
{
    if (rule == NameRule::name_only)
        return path;
    const std::string name = resolve_name(path);
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return name;
    std::vector<char> resolved(PATH_MAX + 1);
    if (::realpath(name.c_str(), resolved.data()) == nullptr)
        return name;
    return resolved.data();
}

// Gives the temporary file the old file's owner (where allowed) and permissions, and a
// modification time in a later whole second than the old file's.
bool match_old_file(int fd, const struct stat* old)
{
    if (old == nullptr)
        return ::fchmod(fd, 0666 & ~current_umask()) == 0;
    if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
        // Not allowed for a user who does not own the old file; the permissions still follow.
    }
    if (::fchmod(fd, old->st_mode & 07777) != 0)
        return false;
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    if (now.st_mtim.tv_sec > old->st_mtim.tv_sec)
        return true;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_NOW;
    times[1].tv_sec = old->st_mtim.tv_sec + 1;
    times[1].tv_nsec = 0;
    return ::futimens(fd, times) == 0;
}

void sync_directory(const std::string& directory)
{
    const std::string name = directory.empty() ? "." : directory;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileHandle::~FileHandle() { close(); }

FileHandle::FileHandle(FileHandle&& other) noexcept { *this = std::move(other); }

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    if (this == &other)
        return *this;
    close();
    fd_ = std::exchange(other.fd_, -1);
    text_ = other.text_;
    pending_cr_ = std::exchange(other.pending_cr_, false);
    at_ctrl_z_ = std::exchange(other.at_ctrl_z_, false);
    buffer_ = std::move(other.buffer_);
    buffer_pos_ = std::exchange(other.buffer_pos_, 0);
    other.buffer_.clear();
    return *this;
}

void FileHandle::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    buffer_.clear();
    buffer_pos_ = 0;
    pending_cr_ = false;
    at_ctrl_z_ = false;
}

bool FileHandle::refill()
{
    buffer_.resize(text_block_size);
    const long count = raw_read(fd_, buffer_.data(), buffer_.size());
    buffer_.resize(count > 0 ? static_cast<size_t>(count) : 0);
    buffer_pos_ = 0;
    if (count < 0)
        return false;
    return true;
}

long FileHandle::read_text(char* out, long size)
{
    long stored = 0;
    while (stored < size && !at_ctrl_z_) {
        if (buffer_pos_ == buffer_.size()) {
            if (stored > 0)
                break; // hand over what is there rather than wait for more
            if (!refill())
                return -1;
            if (buffer_.empty()) {
                if (pending_cr_)
                    out[stored++] = '\r';
                pending_cr_ = false;
                break;
            }
        }
        const char c = buffer_[buffer_pos_++];
        if (pending_cr_) {
            // A CR held back from the end of a block, or from the last call: CR LF is one LF.
            pending_cr_ = false;
            if (c == '\n') {
                out[stored++] = '\n';
                continue;
            }
            out[stored++] = '\r';
            if (stored == size) {
                --buffer_pos_;
                break;
            }
        }
        if (c == ctrl_z)
            at_ctrl_z_ = true;
        else if (c == '\r')
            pending_cr_ = true;
        else
            out[stored++] = c;
    }
    return stored;
}

long FileHandle::read(void* buffer, long size)
{
    if (fd_ < 0 || size < 0) {
        errno = EBADF;
        return -1;
    }
    if (size == 0)
        return 0;
    if (text_)
        return read_text(static_cast<char*>(buffer), size);
    return raw_read(fd_, buffer, static_cast<size_t>(size));
}

bool FileHandle::read_all(std::string& out, long limit)
{
    out.clear();
    char block[4096];
    while (static_cast<long>(out.size()) < limit) {
        const long wanted = std::min<long>(sizeof block, limit - static_cast<long>(out.size()));
        const long count = read(block, wanted);
        if (count < 0)
            return false;
        if (count == 0)
            break;
        out.append(block, static_cast<size_t>(count));
    }
    return true;
}

bool FileHandle::write(std::string_view bytes)
{
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    if (!text_)
        return raw_write(fd_, bytes.data(), bytes.size());
    const std::string translated = to_dos_text(bytes);
    return raw_write(fd_, translated.data(), translated.size());
}

std::string to_dos_text(std::string_view bytes)
{
    std::string translated;
    translated.reserve(bytes.size() + bytes.size() / 16 + 1);
    for (const char c : bytes) {
        if (c == '\n')
            translated += '\r';
        translated += c;
    }
    return translated;
}

FileHandle open_shared(const std::string& path, FileAccess access, const Sleeper& sleep,
                       FileKind kind)
{
    const std::string name = resolve_name(path);
    const bool text = open_mode(access).text;
    for (int retry = 0;; ++retry) {
        bool conflict = false;
        const int fd = open_and_lock(name, access, kind, conflict);
        if (fd >= 0)
            return FileHandle(fd, text);
        if (!conflict || retry == lock_retries)
            return {};
        if (retry >= retries_without_wait && sleep)
            sleep(retry_wait_ms);
    }
}

std::string resolve_name(const std::string& path)
{
    if (path.empty() || path_exists(path))
        return path;
    const std::string directory = directory_of(path);
    const std::string name = base_name(path);
    if (name.empty())
        return path;
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr)
        return path;
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
        // Of several matches (readme and README), take the first in byte order: the same every run.
        if (::strcasecmp(entry->d_name, name.c_str()) == 0 &&
            (found.empty() || found > entry->d_name))
            found = entry->d_name;
    }
    ::closedir(dir);
    return found.empty() ? path : directory + found;
}

bool file_exists(const std::string& path)
{
    struct stat info {};
    return ::stat(resolve_name(path).c_str(), &info) == 0;
}

long file_size(const std::string& path)
{
    struct stat info {};
    if (::stat(resolve_name(path).c_str(), &info) != 0)
        return -1;
    return static_cast<long>(info.st_size);
}

namespace {
// Writes the content into a device or a FIFO, which a rename would replace by a plain file (a
// sysop's save to a printer, say). It never waits: a FIFO without a reader, or one that is full,
// or a device that takes nothing now, is a failure at once.
bool write_into_special_file(const std::string& target, std::string_view content,
                             std::string& error)
{
    int fd;
    do {
        fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = system_reason(target, errno);
        return false;
    }
    struct stat info {};
    int failure = 0;
    if (::fstat(fd, &info) != 0)
        failure = errno;
    else if (S_ISREG(info.st_mode))
        failure = EAGAIN; // a plain file since the look: that is replaced whole or not at all
    else if (!raw_write(fd, content.data(), content.size()))
        failure = errno;
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure != 0) {
        error = system_reason(target, failure);
        return false;
    }
    error.clear();
    return true;
}
} // namespace

bool replace_file(const std::string& path, std::string_view content, std::string& error,
                  NameRule rule)
{
    const std::string target = replacement_target(path, rule);
    struct stat old {};
    bool had_old;
    if (rule == NameRule::name_only) {
        // A link, a device or a FIFO under the name gives the new file nothing of its own: the
        // file is made as a new one would be and renamed over the name.
        had_old = ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    } else {
        had_old = ::stat(target.c_str(), &old) == 0;
        if (had_old && !S_ISREG(old.st_mode) && !S_ISDIR(old.st_mode))
            return write_into_special_file(target, content, error);
    }
    // Where no temporary file can be made (a directory the program may not write, a full disk),
    // the replacement fails and the old file stays as it was: a write into the file itself could
    // leave it half old and half new.
    const std::string directory = directory_of(target);
    std::string temp = directory + temporary_name_prefix(base_name(target)) + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = system_reason(target, errno);
        return false;
    }
    bool ok = raw_write(fd, content.data(), content.size()) &&
              match_old_file(fd, had_old ? &old : nullptr) && ::fsync(fd) == 0;
    int saved = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        error = system_reason(target, saved);
        return false;
    }
    sync_directory(directory);
    error.clear();
    return true;
}

bool replace_file_by_rename(const std::string& path, std::string_view content, std::string& error)
{
    return replace_file(path, content, error);
}

void remove_stale_temporaries(const std::string& path, std::time_t now, NameRule rule)
{
    const std::string target = replacement_target(path, rule);
    const std::string directory = directory_of(target);
    const std::string prefix = temporary_name_prefix(base_name(target));
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr)
        return;
    const int dir_fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!is_temporary_name(entry->d_name, prefix))
            continue;
        // Only a regular file of that name, looked at and removed as the entry itself: a link
        // is never followed.
        struct stat info {};
        if (::fstatat(dir_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_mtim.tv_sec > now - stale_after_seconds)
            continue;
        ::unlinkat(dir_fd, entry->d_name, 0);
    }
    ::closedir(dir);
}

std::string directory_of(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool read_file(const std::string& path, FileAccess access, const Sleeper& sleep, std::string& out,
               long limit)
{
    FileHandle file = open_shared(path, access, sleep);
    if (!file.valid())
        return false;
    return file.read_all(out, limit);
}
