#pragma once
// The one way every program of the system opens, reads and replaces files.
//
// open_shared: BBS nodes share files; a reader takes a shared advisory lock, a writer an exclusive
// one (open-file-description locks, fcntl F_SETLK as fallback). A lock held by another node is
// the "access denied" case and is retried: up to 200 retries, each retry after the 10th preceded
// by a 50 ms wait through the sleeper passed in (about ten seconds in all). Any other failure
// returns an invalid handle at once. Opening never waits: anything but a regular file (a FIFO
// planted in a file's place, a socket, a directory) is refused at once, as a file that cannot be
// opened; devices only where the caller asks for them.
//
// Text mode is DOS text mode: reading turns CR LF into LF and ends at a Ctrl-Z; writing turns
// every LF into CR LF. Binary mode leaves every byte as it is.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

enum class FileAccess {
    read_binary,
    read_text,
    write_binary_create, // create or truncate
    write_text_create,   // create or truncate
    append_text,         // write at the end of an existing file
};

// Owns a descriptor; closes it (and so drops its lock) when it goes.
class FileHandle {
public:
    FileHandle() = default;
    FileHandle(int fd, bool text) : fd_(fd), text_(text) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool valid() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    bool text_mode() const { return text_; }
    void close();

    // Reads up to size bytes (text mode translated); returns the count, 0 at the end, -1 on error.
    long read(void* buffer, long size);
    // Reads everything that is left, at most limit bytes (it stops there); false on a read error.
    bool read_all(std::string& out, long limit = 64L * 1024 * 1024);
    // Writes all bytes (text mode translated); false on any failure (errno kept).
    bool write(std::string_view bytes);

private:
    int fd_ = -1;
    bool text_ = false;
    // Text mode reads through a block buffer so that a CR can be looked past.
    static constexpr size_t text_block_size = 4096;
    bool refill();
    long read_text(char* out, long size);

    bool pending_cr_ = false; // text mode: a CR at the end of the last read block
    bool at_ctrl_z_ = false;
    std::string buffer_;
    size_t buffer_pos_ = 0;
};

using Sleeper = std::function<void(uint32_t milliseconds)>;

enum class FileKind {
    regular,           // every file the system reads or writes of its own accord
    regular_or_device, // a file the sysop names: a device is read too (never waiting for input),
                       // as far as the reader's own limit goes
    regular_not_link,  // a file others may plant a link in the place of (a BBS node's files): a
                       // symbolic link as its last name is refused, never followed; a link among
                       // the directories of the path is followed as usual
};

// What a replacement makes of a symbolic link, a device or a FIFO under the file's name.
enum class NameRule {
    as_found,  // the name looked up as resolve_name does; a link is followed (the file it names is
               // replaced and the link stays); a device or a FIFO is written into
    name_only, // that very name, which gets the new regular file whatever stood there: a link,
               // a device or a FIFO in its place is replaced, never followed or written into
};

// Opens path with the access mode and its lock. The name lookup of resolve_name is applied first.
FileHandle open_shared(const std::string& path, FileAccess access, const Sleeper& sleep,
                       FileKind kind = FileKind::regular);

// The exact name when it exists; otherwise a file of the same directory whose name matches
// ignoring case (BBSes on POSIX write msgtmp, door.sys and the like in lower case); otherwise the
// path as given, so that a file the program creates takes the name asked for.
std::string resolve_name(const std::string& path);

bool file_exists(const std::string& path); // after resolve_name
long file_size(const std::string& path);   // -1 when it cannot be read

// Replaces a file as a whole: the new content goes to a temporary file in the same directory,
// which is renamed over the old one (never deleted first). The new file keeps the old one's
// permissions (a new file: read and write for all less the umask), and its modification time is
// in a later whole second than the old file's. On failure the old file is untouched and error
// holds the reason; where no temporary file can be made beside it (a directory the program may
// not write, a full disk), that is the failure: the file is never written over in place. As
// found, a device or a FIFO is written into instead (a rename would put a plain file in its
// place), never waiting for it; by name only, it is replaced like anything else there.
bool replace_file(const std::string& path, std::string_view content, std::string& error,
                  NameRule rule = NameRule::as_found);
// The same, for the callers that rely on a file readers always find whole (the spelling
// dictionary, a user word file).
bool replace_file_by_rename(const std::string& path, std::string_view content, std::string& error);

// Removes the temporary files that replacements of path left behind (a run killed half-way
// through a save) and that are older than an hour: regular files named as replace_file names
// its temporaries, in the directory the file is replaced in under the rule given. Links among
// them are never followed.
void remove_stale_temporaries(const std::string& path, std::time_t now,
                              NameRule rule = NameRule::as_found);

// Text-mode writing as a whole: every LF becomes CR LF.
std::string to_dos_text(std::string_view bytes);

// The directory part of a path including its final "/", or "" when it has none.
std::string directory_of(const std::string& path);

// Reads a whole file in binary or text mode through open_shared; false when it cannot be opened.
bool read_file(const std::string& path, FileAccess access, const Sleeper& sleep, std::string& out,
               long limit = 64L * 1024 * 1024);
