/*
 * Opens the main dictionary, reads its header once into memory, and works out from those bytes
 * where a bucket begins and how many words it has. The constructor settles the status, and
 * bucket_place() gives an empty place unless that status is available; seek_bucket() builds on it
 * and moves the code reader. create_empty_dictionary() supplies the zero-filled file when the
 * opening call permits it.
 */
#include "spell/dictionary_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
FileHandle open_dictionary_file(const SpellEngine& engine, MissingDictionary missing)
{
    const Sleeper& sleep = engine_sleeper(engine);
    FileHandle file = open_shared(engine.main_dictionary_path, FileAccess::read_binary, sleep);
    if (file.valid() || missing == MissingDictionary::leave_absent)
        return file;
    std::string error;
    if (!create_empty_dictionary(resolve_name(engine.main_dictionary_path), error))
        return file;
    return open_shared(engine.main_dictionary_path, FileAccess::read_binary, sleep);
}

bool write_all(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        // write() may take fewer bytes than asked: if it takes 4096 of 5408, the loop goes on with
        // the remaining 1312.
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}
} // namespace

DictionaryFile::DictionaryFile(const SpellEngine& engine, MissingDictionary missing)
    : file_(open_dictionary_file(engine, missing)), bytes_(file_.fd()),
      codes_(bytes_, dictionary_header_size)
{
    if (!file_.valid())
        return;
    const std::size_t got = bytes_.read(head_.data(), head_.size());
    status_ = got == head_.size() ? DictionaryStatus::available : DictionaryStatus::damaged;
    codes_.seek_code(0);
}

DictionaryFile::BucketPlace DictionaryFile::bucket_place(int bucket) const
{
    if (status_ != DictionaryStatus::available || bucket < 0 || bucket >= bucket_count)
        return {};
    const std::string_view head(head_.data(), head_.size());
    // The totals run on from bucket to bucket: with 10 up to bucket 4 and 14 up to bucket 5,
    // bucket 5 has 4 words. In 64 bits the difference of two damaged entries cannot overflow.
    const int64_t before = bucket == 0 ? 0 : header_bucket_total(head, bucket - 1);
    const int64_t count = header_bucket_total(head, bucket) - before;
    const int64_t first = header_bucket_start(head, bucket);
    if (count <= 0 || first < 0)
        return {};
    return {first, count};
}

int64_t DictionaryFile::seek_bucket(int bucket)
{
    const BucketPlace place = bucket_place(bucket);
    if (place.words == 0 || !codes_.seek_code(place.first_code))
        return 0;
    return place.words;
}

bool create_empty_dictionary(const std::string& path, std::string& error)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST)
            return true;
        error = std::strerror(errno);
        return false;
    }
    const std::string zeros(dictionary_header_size, '\0');
    const bool written = write_all(fd, zeros.data(), zeros.size());
    // close() may change errno, so the error of the write is kept first.
    const int saved = errno;
    const bool closed = ::close(fd) == 0;
    if (written && closed)
        return true;
    // A partly written file left behind would make the next call meet EEXIST and report success,
    // so it is removed.
    error = std::strerror(written ? errno : saved);
    ::unlink(path.c_str());
    return false;
}

DictionaryStatus probe_dictionary(const SpellEngine& engine)
{
    const DictionaryFile dictionary(engine, MissingDictionary::create_empty);
    return dictionary.status();
}
