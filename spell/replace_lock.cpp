#include "spell/replace_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The same pacing as open_shared: 200 retries, the ones after the 10th each after 50 ms.
constexpr int lock_retries = 200;
constexpr int retries_without_wait = 10;
constexpr uint32_t retry_wait_ms = 50;
constexpr int reopen_attempts = 50;

bool try_exclusive_lock(int fd)
{
    // Zeroed start and length, counted from SEEK_SET, cover the whole file however far it grows;
    // the zeroed l_pid is required by F_OFD_SETLK.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
#ifdef F_OFD_SETLK
    if (fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return true;
    // EINVAL means the kernel does not know this lock type, so the process-wide lock is tried
    // instead; other errors stay in errno for the retry loop.
    if (errno != EINVAL)
        return false;
#endif
    return fcntl(fd, F_SETLK, &lock) == 0;
}

// 0 when locked, otherwise the errno of the last attempt.
int lock_with_retries(int fd, const Sleeper& sleep)
{
    int error = 0;
    for (int attempt = 0; attempt <= lock_retries; ++attempt) {
        // Attempts 11 to 200 wait, so a file that stays locked costs 190 * 50 ms = 9.5 s.
        if (attempt > retries_without_wait)
            sleep(retry_wait_ms);
        if (try_exclusive_lock(fd))
            return 0;
        error = errno;
        if (error != EAGAIN && error != EACCES && error != EINTR)
            return error;
    }
    return error;
}

// Whether the name still names the file open on fd.
bool names_open_file(const std::string& path, int fd)
{
    struct stat named {};
    struct stat open {};
    return ::stat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Never waits in open (a FIFO or a device planted under the name) and takes nothing but a regular
// file: anything else would be read from or written to as if it held the words.
int open_regular(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return fd;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

int open_or_create(const std::string& path, bool& created)
{
    created = false;
    const int fd = open_regular(path, O_RDWR);
    if (fd >= 0 || errno != ENOENT)
        return fd;
    const int new_fd = open_regular(path, O_RDWR | O_CREAT | O_EXCL);
    created = new_fd >= 0;
    return new_fd;
}
} // namespace

ReplaceLock ReplaceLock::acquire(const std::string& path, const Sleeper& sleep, std::string& error)
{
    for (int attempt = 0; attempt < reopen_attempts; ++attempt) {
        bool created = false;
        const int fd = open_or_create(path, created);
        if (fd < 0) {
            if (errno == EEXIST) // made by another program just now: open that one
                continue;
            error = errno == EINVAL ? "not a regular file" : std::strerror(errno);
            return {};
        }
        ReplaceLock lock(fd, created);
        const int lock_error = lock_with_retries(fd, sleep);
        if (lock_error != 0) {
            error = lock_error == EAGAIN || lock_error == EACCES
                        ? "the file is in use by another program"
                        : std::strerror(lock_error);
            return {};
        }
        if (names_open_file(path, fd))
            return lock;
    }
    error = "the file keeps being replaced by another program";
    return {};
}

void ReplaceLock::remove_created(const std::string& path)
{
    // After a rename over the path the name belongs to another inode, which must not be deleted.
    if (valid() && created_ && names_open_file(path, fd_))
        ::unlink(path.c_str());
}

void ReplaceLock::release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

ReplaceLock::~ReplaceLock()
{
    release();
}

ReplaceLock::ReplaceLock(ReplaceLock&& other) noexcept : fd_(other.fd_), created_(other.created_)
{
    // Leaves the source without a descriptor, so its destructor cannot close the one moved here.
    other.fd_ = -1;
}

ReplaceLock& ReplaceLock::operator=(ReplaceLock&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = other.fd_;
        created_ = other.created_;
        other.fd_ = -1;
    }
    return *this;
}
