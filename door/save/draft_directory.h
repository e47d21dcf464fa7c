#pragma once
// The directory the callers' drafts are kept in. Other users of the system must not be able to
// put a file or a link in it (and so a text before a caller, or the door's writes into a file of
// their choosing), nor swap it for another while the door works in it: it is used only when it
// is a directory of the door's own user that neither its group nor others may write (the door
// makes it so, 0700, when it is missing), it is never reached through a symbolic link as its
// last name, and once checked every file of it is reached through the directory's descriptor.
// A file is read only when it is a regular file of the door's user with no other name; a file
// is written whole to a temporary file (mode 0600) and renamed into place.

#include "common/file_io.h"

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

class DraftDirectory
{
  public:
    // The directory at path, made (0700) when it is missing and create is set. When it cannot be
    // used, valid() is false and problem() says why, naming the path.
    static DraftDirectory open(const std::string& path, bool create);

    bool valid() const { return directory_.valid(); }
    const std::string& problem() const { return problem_; }

    enum class Read { found, missing, refused };
    // A file of the directory, at most limit bytes (a longer one is refused); modified gets its
    // modification time when it is found or refused for what it holds.
    Read read(const std::string& name, std::string& out, size_t limit,
              std::time_t& modified) const;
    bool write(const std::string& name, std::string_view bytes, std::string& error) const;
    bool rename(const std::string& from, const std::string& to) const; // over what is there
    bool remove(const std::string& name) const;
    // Removes the regular files of the door's user whose names the test picks and that were last
    // changed before the time given.
    void remove_older(const std::function<bool(std::string_view name)>& picks,
                      std::time_t before) const;

  private:
    FileHandle directory_;
    std::string problem_;
};

// A directory's path as the door opens it: without the final "/" (through which a link would be
// followed), "." for "".
std::string without_final_slashes(std::string path);

// Whether an entry is a temporary file that a write of a name the test picks makes ("." + name +
// "." + six letters and digits), left behind by a run that was killed half-way through one.
bool is_temporary_of(std::string_view entry, const std::function<bool(std::string_view)>& picks);
