#include "spell/user_word_cache.h"

#include "spell/byte_reader.h"
#include "spell/user_word_file.h"
#include "spell/word.h"
#include "spell/word_check.h"
#include "spell/word_line.h"

#include <ctime>
#include <sys/stat.h>

namespace {
// A file larger than this is read at every lookup, as without the cache.
constexpr int64_t largest_file_kept = 1024 * 1024;

UserWordCache::Stamp stamp_of(const std::string& path)
{
    struct stat info {};
    if (::stat(path.empty() ? "." : path.c_str(), &info) != 0)
        return {};
    return file_stamp(info);
}

// How long a file or directory must have stood unchanged before it is read for its time stamps to
// tell a later change: well beyond the tick of a file system's clock.
constexpr int64_t settle_nanoseconds = 50 * 1000 * 1000;
} // namespace

int64_t UserWordCache::time_of_day()
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The change time is the file system's own (a program may set the modification time, not this).
bool UserWordCache::settled(const Stamp& stamp, int64_t before)
{
    const int64_t changed = stamp.changed_seconds * 1000000000 + stamp.changed_nanoseconds;
    return stamp.valid && changed + settle_nanoseconds <= before;
}

namespace {
bool holds_in(const std::vector<std::string>& lines, const std::string& word)
{
    // As the file is read: the first line that does not sort before the word decides.
    for (const std::string& line : lines) {
        const int order = compare_words(line, word);
        if (order >= 0)
            return order == 0;
    }
    return false;
}
} // namespace

bool UserWordCache::still_stands() const
{
    if (name_listed_ && !(stamp_of(directory_of(engine_.user_word_path)) == directory_))
        return false;
    return kept_ == Kept::no_file || stamp_of(name_) == file_;
}

bool UserWordCache::read_anew(const std::string& word)
{
    kept_ = Kept::nothing;
    lines_.clear();
    const std::string& path = engine_.user_word_path;
    const int64_t start = clock_();
    directory_ = stamp_of(directory_of(path));
    struct stat info {};
    name_listed_ = ::lstat(path.c_str(), &info) != 0;
    name_ = name_listed_ ? resolve_name(path) : path;
    const bool directory_settled = !name_listed_ || settled(directory_, start);
    if (name_listed_ && name_ == path) { // no file of that name in any case
        if (directory_settled)
            kept_ = Kept::no_file;
        return false;
    }
    const FileHandle file = open_shared(name_, FileAccess::read_binary, engine_sleeper(engine_));
    if (!file.valid() || ::fstat(file.fd(), &info) != 0)
        return false;
    ByteReader input(file.fd());
    file_ = file_stamp(info);
    if (file_.size > largest_file_kept)
        return user_words_hold(input, word);
    lines_ = read_user_words(input);
    if (directory_settled && settled(file_, start) && !input.failed())
        kept_ = Kept::lines;
    const bool held = holds_in(lines_, word);
    if (kept_ != Kept::lines)
        lines_.clear();
    return held;
}

bool UserWordCache::holds(const std::string& word)
{
    if (engine_.user_word_path.empty())
        return false; // no user word file for this caller
    if (kept_ != Kept::nothing && still_stands())
        return kept_ == Kept::lines && holds_in(lines_, word);
    return read_anew(word);
}
