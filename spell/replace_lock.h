#pragma once
// An exclusive lock held on a file across a read, a copy and the rename of the copy over it, so
// that two programs changing the same file one after the other never lose each other's change.
//
// The lock lives on the file that is about to be replaced. A program that was waiting for it and
// gets it after the rename holds a lock on the old, replaced file: it sees that the name now
// names another file and starts again on the new one. Readers take shared locks (open_shared) and
// so never see a file half written.

#include "common/file_io.h"

#include <string>

class ReplaceLock {
public:
    ReplaceLock() = default;
    ~ReplaceLock();
    ReplaceLock(ReplaceLock&& other) noexcept;
    ReplaceLock& operator=(ReplaceLock&& other) noexcept;
    ReplaceLock(const ReplaceLock&) = delete;
    ReplaceLock& operator=(const ReplaceLock&) = delete;

    // Locks path, creating it empty (usual permissions less the umask) when it does not exist. A
    // lock held elsewhere is retried as open_shared retries, pacing with sleep.
    static ReplaceLock acquire(const std::string& path, const Sleeper& sleep, std::string& error);

    bool valid() const { return fd_ >= 0; }
    int fd() const { return fd_; } // open for reading and writing, at offset 0
    // Whether acquire created the file (it did not exist before).
    bool created() const { return created_; }
    // Removes a file that acquire created, when what was to be written into it failed.
    void remove_created(const std::string& path);

private:
    ReplaceLock(int fd, bool created) : fd_(fd), created_(created) {}
    void release();

    int fd_ = -1;
    bool created_ = false;
};
