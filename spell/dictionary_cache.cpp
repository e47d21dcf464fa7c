#include "spell/dictionary_cache.h"

#include "spell/code_table.h"
#include "spell/word.h"
#include "spell/word_check.h"
#include "spell/word_record.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <sys/stat.h>

std::string_view DictionaryCache::Bucket::word(std::size_t i) const
{
    const uint32_t begin = i == 0 ? 0 : ends[i - 1];
    return std::string_view(characters).substr(begin, ends[i] - begin);
}

DictionaryCache::DictionaryCache(const SpellEngine& engine) : engine_(engine) {}

DictionaryCache::~DictionaryCache() = default;

void DictionaryCache::release()
{
    file_.reset();
    std::string().swap(codes_);
    stream_loaded_ = false;
    stream_usable_ = false;
}

DictionaryFile& DictionaryCache::file()
{
    if (file_)
        return *file_;
    file_ = std::make_unique<DictionaryFile>(engine_, MissingDictionary::create_empty);
    Identity now;
    struct stat info {};
    if (file_->descriptor() >= 0 && ::fstat(file_->descriptor(), &info) == 0) {
        now.valid = true;
        now.device = static_cast<uint64_t>(info.st_dev);
        now.inode = static_cast<uint64_t>(info.st_ino);
        now.size = static_cast<int64_t>(info.st_size);
        now.seconds = static_cast<int64_t>(info.st_mtim.tv_sec);
        now.nanoseconds = static_cast<int64_t>(info.st_mtim.tv_nsec);
    }
    status_ = file_->status();
    if (buckets_.empty() || !(now == identity_)) {
        identity_ = now;
        buckets_.assign(bucket_count, Bucket{});
        verdicts_.clear();
        const int64_t stream_bytes = now.size - dictionary_header_size;
        records_left_ = stream_bytes > 0 ? stream_bytes * 4 / 3 + 1 : 0;
    }
    return *file_;
}

namespace {
// The codes of the stream from one code on, from the stream unpacked in memory.
class PackedCodes {
public:
    PackedCodes(const std::string& codes, int64_t first_code)
        : codes_(reinterpret_cast<const unsigned char*>(codes.data())),
          count_(static_cast<int64_t>(codes.size())), next_(first_code)
    {
    }

    int next() { return next_ < count_ ? codes_[next_++] : -1; }

private:
    const unsigned char* codes_;
    int64_t count_;
    int64_t next_;
};

// Every code whose six bits all lie in the bytes, as CodeReader gives them: four codes from every
// three bytes, and one or two whole codes from the last one or two bytes.
std::string unpack_codes(const unsigned char* bytes, std::size_t size)
{
    std::string codes(size / 3 * 4 + size % 3, '\0');
    std::size_t out = 0;
    std::size_t in = 0;
    for (; in + 3 <= size; in += 3) {
        const unsigned a = bytes[in], b = bytes[in + 1], c = bytes[in + 2];
        codes[out++] = static_cast<char>(a >> 2);
        codes[out++] = static_cast<char>(((a & 0x03u) << 4) | (b >> 4));
        codes[out++] = static_cast<char>(((b & 0x0Fu) << 2) | (c >> 6));
        codes[out++] = static_cast<char>(c & 0x3Fu);
    }
    if (in < size)
        codes[out++] = static_cast<char>(bytes[in] >> 2);
    if (in + 1 < size)
        codes[out++] = static_cast<char>(((bytes[in] & 0x03u) << 4) | (bytes[in + 1] >> 4));
    return codes;
}
} // namespace

const std::string* DictionaryCache::code_stream(DictionaryFile& dictionary)
{
    if (stream_loaded_)
        return stream_usable_ ? &codes_ : nullptr;
    stream_loaded_ = true;
    const int64_t size = identity_.size - dictionary_header_size;
    if (dictionary.descriptor() < 0 || size > largest_stream_in_memory)
        return nullptr;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size > 0 ? size : 0));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t count = ::pread(dictionary.descriptor(), bytes.data() + got, bytes.size() - got,
                                      static_cast<off_t>(dictionary_header_size + static_cast<int64_t>(got)));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break; // the codes end where the bytes read end, as at the end of the file
        got += static_cast<std::size_t>(count);
    }
    codes_ = unpack_codes(bytes.data(), got);
    stream_usable_ = true;
    return &codes_;
}

namespace {
// The characters of the 64 codes (the end code's entry is never used).
struct CodeCharacters {
    char of[64];
    constexpr CodeCharacters() : of()
    {
        for (int code = 0; code < 64; ++code)
            of[code] = code == end_of_record_code ? '\0' : char_of_code(code);
    }
};
constexpr CodeCharacters code_characters;
} // namespace

// Reads the bucket's records with WordReader, as the bucket scan reads them.
void DictionaryCache::decode(DictionaryFile& dictionary, int index, Bucket& bucket)
{
    bucket.decoded = true;
    const int64_t count = dictionary.seek_bucket(index);
    WordReader reader(dictionary.codes());
    for (int64_t i = 0; i < count && reader.next(); ++i) {
        const std::string_view word = reader.word();
        if (!bucket.ends.empty() && bucket.word(bucket.ends.size() - 1) > word)
            bucket.in_order = false;
        bucket.characters.append(word);
        bucket.ends.push_back(static_cast<uint32_t>(bucket.characters.size()));
    }
    records_left_ -= static_cast<int64_t>(bucket.ends.size());
}

DictionaryCache::Bucket* DictionaryCache::decoded_bucket(int index)
{
    if (index < 0 || index >= bucket_count)
        return nullptr;
    if (!buckets_.empty() && buckets_[static_cast<std::size_t>(index)].decoded)
        return &buckets_[static_cast<std::size_t>(index)];
    DictionaryFile& dictionary = file(); // a file found replaced starts everything anew
    Bucket& bucket = buckets_[static_cast<std::size_t>(index)];
    if (bucket.decoded)
        return &bucket;
    if (records_left_ <= 0)
        return nullptr;
    decode(dictionary, index, bucket);
    return &bucket;
}

bool DictionaryCache::available()
{
    return (buckets_.empty() || file_ ? file().status() : status_) == DictionaryStatus::available;
}

// One pass over a bucket for the words first to last (in word order, all of the bucket): the
// verdict of each is decided by the first record that does not sort before it, as the bucket scan
// decides it. Since the words ascend, the record that decides one never comes before the record
// that decided the one before: so one pass gives every verdict, whatever the order of the
// records. False when the code stream cannot be read into memory.
bool DictionaryCache::scan_bucket(DictionaryFile& dictionary, int index, const std::string* first,
                                  const std::string* last)
{
    const DictionaryFile::BucketPlace place = dictionary.bucket_place(index);
    const std::string* query = first;
    if (place.words > 0) {
        const std::string* stream = code_stream(dictionary);
        if (stream == nullptr)
            return false;
        PackedCodes codes(*stream, place.first_code);
        char word[max_word_length];
        std::size_t length = 0;
        std::size_t common = 0; // of the record and the word looked for, when known
        bool known = false;
        for (int64_t i = 0; i < place.words && query != last; ++i) {
            int code = codes.next();
            if (code < 0)
                break;
            if (code == prefix_code) {
                const int count = codes.next();
                if (count < 0)
                    break;
                const int n = count == end_of_record_code ? -1 : code_characters.of[count] - 'A';
                length = n < 0 ? 0 : std::min(length, static_cast<std::size_t>(n));
                code = count == end_of_record_code ? end_of_record_code : codes.next();
            } else {
                length = 0;
            }
            const std::size_t same = length; // characters taken from the word before
            while (code >= 0 && code != end_of_record_code) {
                if (length < sizeof word)
                    word[length++] = code_characters.of[code];
                code = codes.next();
            }
            if (code < 0)
                break;
            // The record against the word looked for: after their common start the record is
            // below it, equal, or above it. A record that keeps more of the word before than the
            // common start of that one stands where it stood: below.
            if (!known || same <= common) {
                std::size_t k = known ? same : 0;
                while (k < length && k < query->size() && word[k] == (*query)[k])
                    ++k;
                common = k;
                known = true;
            }
            while (query != last) {
                const std::string& wanted = *query;
                const bool below = common < length && common < wanted.size()
                                       ? static_cast<unsigned char>(word[common]) <
                                             static_cast<unsigned char>(wanted[common])
                                       : length < wanted.size();
                if (below)
                    break;
                verdicts_[wanted] = common == length && length == wanted.size();
                if (++query == last)
                    break;
                std::size_t k = 0;
                while (k < length && k < query->size() && word[k] == (*query)[k])
                    ++k;
                common = k;
            }
        }
    }
    for (; query != last; ++query)
        verdicts_[*query] = false;
    return true;
}

void DictionaryCache::look_up_all(std::vector<std::string> words)
{
    if (words.empty())
        return;
    DictionaryFile& dictionary = file(); // a file found replaced drops what was kept first
    std::vector<std::string> wanted; // each word once, and only those not known yet
    for (std::string& word : words)
        if (bucket_of(word) >= 0 && verdicts_.try_emplace(word, false).second)
            wanted.push_back(std::move(word));
    std::sort(wanted.begin(), wanted.end()); // word order: the byte order string compares
    for (std::size_t begin = 0; begin < wanted.size();) {
        const int bucket = bucket_of(wanted[begin]);
        std::size_t end = begin + 1;
        while (end < wanted.size() && bucket_of(wanted[end]) == bucket)
            ++end;
        if (!scan_bucket(dictionary, bucket, wanted.data() + begin, wanted.data() + end))
            for (std::size_t i = begin; i < end; ++i)
                verdicts_[wanted[i]] = search_bucket(dictionary, wanted[i]).found;
        begin = end;
    }
}

bool DictionaryCache::holds(const std::string& word)
{
    if (!verdicts_.empty()) {
        const auto known = verdicts_.find(word);
        if (known != verdicts_.end())
            return known->second;
    }
    const Bucket* bucket = decoded_bucket(bucket_of(word));
    if (bucket == nullptr)
        return bucket_of(word) >= 0 && search_bucket(file(), word).found;
    const std::size_t size = bucket->ends.size();
    std::size_t first = 0; // the first word that does not sort before the word
    if (bucket->in_order) {
        std::size_t count = size;
        while (count > 0) {
            const std::size_t half = count / 2;
            if (bucket->word(first + half) < word) {
                first += half + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
    } else {
        while (first < size && bucket->word(first) < word)
            ++first;
    }
    return first < size && bucket->word(first) == word;
}

void DictionaryCache::for_each_in_bucket(const std::string& word,
                                         const std::function<void(std::string_view)>& visit)
{
    const int index = bucket_of(word);
    const Bucket* bucket = decoded_bucket(index);
    if (bucket != nullptr) {
        for (std::size_t i = 0; i < bucket->ends.size(); ++i)
            visit(bucket->word(i));
        return;
    }
    if (index < 0)
        return;
    DictionaryFile& dictionary = file();
    const int64_t count = dictionary.seek_bucket(index);
    WordReader reader(dictionary.codes());
    for (int64_t i = 0; i < count && reader.next(); ++i)
        visit(reader.word());
}
