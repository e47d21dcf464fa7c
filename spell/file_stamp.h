#pragma once
// What the file system says of a file that changes when the file is replaced or written: a file
// whose stamp is the same as when it was read is still the one that was read.

#include <cstdint>
#include <sys/stat.h>

struct FileStamp {
    bool valid = false;
    uint64_t device = 0, inode = 0;
    int64_t size = 0;
    int64_t modified_seconds = 0, modified_nanoseconds = 0;
    int64_t changed_seconds = 0, changed_nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

inline FileStamp file_stamp(const struct stat& info)
{
    FileStamp stamp;
    stamp.valid = true;
    stamp.device = static_cast<uint64_t>(info.st_dev);
    stamp.inode = static_cast<uint64_t>(info.st_ino);
    stamp.size = static_cast<int64_t>(info.st_size);
    stamp.modified_seconds = static_cast<int64_t>(info.st_mtim.tv_sec);
    stamp.modified_nanoseconds = static_cast<int64_t>(info.st_mtim.tv_nsec);
    stamp.changed_seconds = static_cast<int64_t>(info.st_ctim.tv_sec);
    stamp.changed_nanoseconds = static_cast<int64_t>(info.st_ctim.tv_nsec);
    return stamp;
}
