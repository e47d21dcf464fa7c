#pragma once
// The user word file as one spell check reads it. The check looks up every word that the main
// dictionary lacks in the user word file, and opening the file costs a lookup of its name
// (which lists the directory when no file has the exact name, the usual case for a caller
// without a user dictionary). So its resolved name, or that there is none, and its lines are kept,
// and every lookup first checks that they still stand: the file (device, inode, size,
// modification and change times) and, where the name was found by listing the directory or not
// at all, the directory too. Anything changed, and the file is read anew, so a word another node
// adds is seen at once; a word this check adds is told with forget().
//
// A time stamp says nothing of a change within the same tick of the file system's clock, so a
// file or directory changed shortly before it was read is not kept: it is read again at every
// lookup until it has stood long enough. The same for a file that cannot be read whole or is
// large; every lookup then reads it as without the cache.

#include "spell/file_stamp.h"
#include "spell/spell_engine.h"

#include <cstdint>
#include <string>
#include <vector>

class UserWordCache {
public:
    // The time of day in nanoseconds since 1970, as the file system stamps files.
    using Clock = int64_t (*)();
    static int64_t time_of_day();

    explicit UserWordCache(const SpellEngine& engine, Clock clock = time_of_day) : engine_(engine), clock_(clock) {}

    // Whether the user word file holds the normal-form word: user_word_file_holds's answer.
    bool holds(const std::string& word);
    // Drops what is kept, after the file was changed by this check.
    void forget() { kept_ = Kept::nothing; }

    using Stamp = FileStamp;

private:
    enum class Kept { nothing, no_file, lines };

    bool still_stands() const;
    static bool settled(const Stamp& stamp, int64_t before);
    // Reads the file again, keeps what may be kept, and answers for the word.
    bool read_anew(const std::string& word);

    const SpellEngine& engine_;
    Clock clock_;
    Kept kept_ = Kept::nothing;
    std::string name_;          // the file's name as resolved
    bool name_listed_ = false;  // found by listing the directory (or not found at all)
    Stamp file_;                // of the file read
    Stamp directory_;           // of its directory before the listing, when name_listed_
    std::vector<std::string> lines_;
};
