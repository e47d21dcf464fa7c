#include "spell/dictionary_cache.h"

#include "spell/code_blocks.h"
#include "spell/code_table.h"
#include "spell/word.h"
#include "spell/word_check.h"
#include "spell/word_record.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <sys/stat.h>

std::string_view DictionaryCache::Bucket::word(std::size_t i) const
{
    const uint32_t begin = i == 0 ? 0 : ends[i - 1];
    return std::string_view(characters).substr(begin, ends[i] - begin);
}

DictionaryCache::DictionaryCache(const SpellEngine& engine, Pass pass)
    : engine_(engine), at_once_(pass == Pass::at_once_where_possible && records_passed_at_once()), user_words_(engine)
{
}

DictionaryCache::~DictionaryCache() = default;

void DictionaryCache::release()
{
    stream_.reset();
    file_.reset();
}

DictionaryFile& DictionaryCache::file()
{
    if (file_)
        return *file_;
    file_ = std::make_unique<DictionaryFile>(engine_, MissingDictionary::create_empty);
    FileStamp now;
    struct stat info {};
    if (file_->descriptor() >= 0 && ::fstat(file_->descriptor(), &info) == 0)
        now = file_stamp(info);
    status_ = file_->status();
    if (!opened_ || !(now == identity_)) {
        opened_ = true;
        identity_ = now;
        buckets_.clear(); // made when a bucket is first decoded
        forget_known_words();
        const int64_t stream_bytes = now.size - dictionary_header_size;
        records_left_ = stream_bytes > 0 ? stream_bytes * 4 / 3 + 1 : 0;
    }
    return *file_;
}

namespace {
// A six-bit value in each of the first codes of a 64-bit window (code j in bits 58 - 6j up).
constexpr uint64_t lane_pattern(uint64_t lane, int codes)
{
    uint64_t pattern = 0;
    for (int j = 0; j < codes; ++j)
        pattern |= lane << (58 - 6 * j);
    return pattern;
}

// Four bits six apart (bits 0, 6, 12, 18) brought together as bits 0 to 3: the product holds each
// of its sixteen terms at a bit of its own, so nothing carries.
uint64_t gather_four(uint64_t spread)
{
    return ((spread & 0x41041u) * 0x8421u) >> 15 & 0xFu;
}

// Which of the eight codes held by six bytes are the end code, the first in the top bit. A code
// equals the end code when it is zero after the xor; its low five bits added to 31 carry into its
// top bit unless they are all zero, and never into the next code.
uint64_t end_codes_of_group(const unsigned char* bytes)
{
    constexpr uint64_t tops = lane_pattern(0x20u, 8);
    constexpr uint64_t lows = lane_pattern(0x1Fu, 8);
    constexpr uint64_t ends = lane_pattern(static_cast<uint64_t>(end_of_record_code), 8);
    const uint64_t x = big_endian_at(bytes) ^ ends;
    const uint64_t zero = (~(((x & lows) + lows) | x | lows) & tops) >> 21; // code j at bit 42 - 6j
    return gather_four(zero >> 24) << 4 | gather_four(zero);
}

// Where the end codes are among the 64 codes of a block (its 48 bytes): bit 63 - i stands for code
// i of the block.
uint64_t end_codes_of_block(const unsigned char* block)
{
    uint64_t ends = 0;
    for (int group = 0; group < 8; ++group)
        ends = ends << 8 | end_codes_of_group(block + 6 * group);
    return ends;
}
} // namespace

CodeSlices* DictionaryCache::code_stream(DictionaryFile& dictionary)
{
    if (!stream_ && dictionary.descriptor() >= 0)
        stream_.emplace(dictionary.descriptor(), dictionary_header_size, identity_.size - dictionary_header_size);
    return stream_ ? &*stream_ : nullptr;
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
    if (buckets_.empty())
        buckets_.resize(bucket_count);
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
    return (!opened_ || file_ ? file().status() : status_) == DictionaryStatus::available;
}

namespace {
constexpr int window_codes = 9;

int window_code(uint64_t window, int j) { return static_cast<int>((window >> (58 - 6 * j)) & 63u); }

// The end codes of the stream one after the other, found 64 codes at a time as the scan reaches
// them: a check reads only the parts of the buckets up to their last word looked up. The end code
// at index `codes` ends every search, so no block past it is read.
class EndCodes {
public:
    EndCodes(CodeSlices& stream, int64_t from)
        : stream_(stream), block_(from / 64), next_(from), skip_(static_cast<int>(from % 64))
    {
    }

    // Goes on from a code index in block k, whose end codes are given.
    void restart(int64_t from, int64_t k, uint64_t ends)
    {
        block_ = k;
        next_ = from;
        pending_ = ends << (from % 64);
        started_ = true;
    }

    // The index of the first end code at or after the one after the last given (from the first),
    // with the blocks from `keep` on held; -1 when they cannot be.
    int64_t next(int64_t keep)
    {
        while (pending_ == 0) {
            if (started_) {
                ++block_;
                next_ = block_ * 64;
            }
            const unsigned char* block = stream_.block(block_, keep);
            if (block == nullptr)
                return -1;
            pending_ = end_codes_of_block(block) << skip_;
            skip_ = 0;
            started_ = true;
        }
        const int skip = std::countl_zero(pending_);
        const int64_t end = next_ + skip;
        pending_ = pending_ << skip << 1;
        next_ = end + 1;
        return end;
    }

private:
    CodeSlices& stream_;
    int64_t block_;        // the block of 64 codes that pending_ lies in
    int64_t next_;         // the index that the top bit of pending_ stands for
    int skip_;             // the codes of the first block before the first index
    bool started_ = false; // whether pending_ has been read for block_
    uint64_t pending_ = 0; // the end codes from next_ on, within block_
};

} // namespace

// One pass over a bucket for the words first to last (in word order, all of the bucket): the
// verdict of each is decided by the first record that does not sort before it, as the bucket scan
// decides it. Since the words ascend, the record that decides one never comes before the record
// that decided the one before: so one pass gives every verdict, whatever the order of the
// records. False when the code stream cannot be read (the file is not open, or a damaged record
// runs longer than a slice may hold).
//
// Most records need not be spelled out: one that keeps more of the word before than the common
// start of that word and the word looked for agrees with it there, and so sorts below as well.
// Its characters are passed over to its end code. The characters kept then belong to the last
// record spelled out; their first `common` ones are the word looked for's, and a later record
// that keeps no more than that many takes them rightly. Its length counts as what it kept, which
// is all that a later record's count is held to.
bool DictionaryCache::scan_bucket(DictionaryFile& dictionary, int index, const Verdict* first, const Verdict* last)
{
    const DictionaryFile::BucketPlace place = dictionary.bucket_place(index);
    const Verdict* query = first;
    if (place.words > 0) {
        CodeSlices* stream = code_stream(dictionary);
        if (stream == nullptr)
            return false;
        int64_t at = std::min(place.first_code, stream->codes()); // at the end, the loop never starts
        EndCodes end_codes(*stream, at);
        char word[max_word_length];
        std::size_t length = 0;
        std::size_t common = 0; // of the record and the word looked for, when known
        bool known = false;
        int64_t end = -1; // the end code of the record at `at`, once found
        for (int64_t i = 0; i < place.words && query != last && at < stream->codes();) {
            if (end < 0 && (end = end_codes.next(at / 64)) < 0)
                return false; // a record longer than can be held
            if (end >= stream->codes())
                break; // cut short by the end of the file
            const uint64_t window = stream->window(at);
            int64_t rest = at; // the codes of the characters, up to the end code
            if (window_code(window, 0) == prefix_code) {
                const int kept = std::max(kept_characters(window_code(window, 1)), 0);
                length = std::min(length, static_cast<std::size_t>(kept));
                rest = at + 2;
            } else {
                length = 0;
            }
            const int64_t record_end = end;
            at = end + 1;
            end = -1;
            ++i;
            const std::size_t same = length; // characters taken from the word before
            if (known && same > common) {
                // Below the word looked for, as the one before; and so is every record after it
                // that keeps more than `common` characters, passed here with no more than its count:
                // a block of codes at a time where the processor can, else one by one.
                if (at_once_ && i < place.words) {
                    const int64_t left = place.words - i; // the records of the bucket from `at` on
                    const PassedRecords passed =
                        pass_records_below(*stream, at, query->word, static_cast<int>(common), left);
                    if (passed.next < 0)
                        return false;
                    if (passed.records >= left)
                        break;
                    i += passed.records;
                    at = passed.next;
                    common = static_cast<std::size_t>(passed.common);
                    end_codes.restart(at, at / 64, passed.ends);
                    continue;
                }
                while (i < place.words) {
                    if ((end = end_codes.next(at / 64)) < 0)
                        return false;
                    const uint64_t next = stream->window(at);
                    if (end >= stream->codes() || window_code(next, 0) != prefix_code ||
                        kept_characters(window_code(next, 1)) <= static_cast<int>(common))
                        break;
                    at = end + 1;
                    end = -1;
                    ++i;
                }
                continue;
            }
            for (int64_t code = rest; code < record_end;) {
                const uint64_t codes_here = stream->window(code);
                const int take = static_cast<int>(std::min<int64_t>(window_codes, record_end - code));
                for (int j = 0; j < take && length < sizeof word; ++j)
                    word[length++] = code_characters.of[window_code(codes_here, j)];
                if (length == sizeof word)
                    break; // a longer damaged record is cut at 30 characters
                code += take;
            }
            // The record against the word looked for: after their common start the record is
            // below it, equal, or above it.
            const std::string_view wanted_first = query->word;
            std::size_t k = known ? same : 0;
            while (k < length && k < wanted_first.size() && word[k] == wanted_first[k])
                ++k;
            common = k;
            known = true;
            while (query != last) {
                const std::string_view wanted = query->word;
                const bool below = common < length && common < wanted.size()
                                       ? static_cast<unsigned char>(word[common]) <
                                             static_cast<unsigned char>(wanted[common])
                                       : length < wanted.size();
                if (below)
                    break;
                verdicts_[query->slot] = common == length && length == wanted.size();
                if (++query == last)
                    break;
                std::size_t m = 0;
                while (m < length && m < query->word.size() && word[m] == query->word[m])
                    ++m;
                common = m;
            }
        }
    }
    for (; query != last; ++query)
        verdicts_[query->slot] = false;
    return true;
}

namespace {
// FNV-1a: the words are short, and a few thousand of them.
uint64_t word_hash(std::string_view word)
{
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : word) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}
} // namespace

std::string_view DictionaryCache::known_word(std::size_t slot) const
{
    const uint32_t begin = slot == 0 ? 0 : known_ends_[slot - 1];
    return std::string_view(known_text_).substr(begin, known_ends_[slot] - begin);
}

void DictionaryCache::forget_known_words()
{
    known_text_.clear();
    known_ends_.clear();
    looked_up_ = 0;
    verdicts_.clear();
    word_table_.clear();
}

int64_t DictionaryCache::known_slot(std::string_view word) const
{
    if (word_table_.empty())
        return -1;
    const std::size_t mask = word_table_.size() - 1;
    for (std::size_t at = static_cast<std::size_t>(word_hash(word)) & mask;; at = (at + 1) & mask) {
        const uint32_t entry = word_table_[at];
        if (entry == 0)
            return -1;
        if (known_word(entry - 1) == word)
            return entry - 1 < looked_up_ ? static_cast<int64_t>(entry - 1) : -1; // not looked up yet
    }
}

// The table is kept at most half full, so that a search soon meets a free entry.
void DictionaryCache::make_room_for(std::size_t words)
{
    if (2 * words <= word_table_.size())
        return;
    std::size_t size = 2048; // room for a message of some hundred words from the first
    while (size < 2 * words)
        size *= 2;
    if (size <= word_table_.size())
        return;
    word_table_.assign(size, 0);
    for (std::size_t slot = 0; slot < known_ends_.size(); ++slot) {
        std::size_t at = static_cast<std::size_t>(word_hash(known_word(slot))) & (size - 1);
        while (word_table_[at] != 0)
            at = (at + 1) & (size - 1);
        word_table_[at] = static_cast<uint32_t>(slot + 1);
    }
}

bool DictionaryCache::add_known(std::string_view word)
{
    const std::size_t mask = word_table_.size() - 1;
    std::size_t at = static_cast<std::size_t>(word_hash(word)) & mask;
    for (; word_table_[at] != 0; at = (at + 1) & mask)
        if (known_word(word_table_[at] - 1) == word)
            return false;
    known_text_.append(word);
    known_ends_.push_back(static_cast<uint32_t>(known_text_.size()));
    word_table_[at] = static_cast<uint32_t>(known_ends_.size());
    return true;
}

void DictionaryCache::want(std::string_view word)
{
    if (bucket_of(word) < 0)
        return;
    if (known_ends_.size() == looked_up_)
        file(); // a file found replaced drops what was kept before anything is added
    if (2 * (known_ends_.size() + 1) > word_table_.size())
        make_room_for(known_ends_.size() + 1);
    add_known(word);
}

void DictionaryCache::look_up_all(const std::vector<std::string>& words)
{
    for (const std::string& word : words)
        want(word);
    look_up_wanted();
}

void DictionaryCache::look_up_wanted()
{
    if (looked_up_ == known_ends_.size())
        return;
    DictionaryFile& dictionary = file();
    const std::size_t before = looked_up_;
    verdicts_.resize(known_ends_.size(), false);
    std::vector<Verdict> wanted;
    wanted.reserve(known_ends_.size() - before);
    for (std::size_t slot = before; slot < known_ends_.size(); ++slot) {
        const std::string_view word = known_word(slot);
        uint64_t key = 0;
        for (std::size_t i = 0; i < 8; ++i)
            key = key << 8 | (i < word.size() ? static_cast<unsigned char>(word[i]) : 0u);
        wanted.push_back({word, static_cast<uint32_t>(slot), key});
    }
    // Word order: the byte order string_view compares. Keys padded with zeros never order two
    // words against it (a word that is a start of another has the smaller or the same key), and
    // where the keys are the same the words decide.
    std::sort(wanted.begin(), wanted.end(), [](const Verdict& a, const Verdict& b) {
        return a.key != b.key ? a.key < b.key : a.word < b.word;
    });
    for (std::size_t begin = 0; begin < wanted.size();) {
        const int bucket = bucket_of(wanted[begin].word);
        std::size_t end = begin + 1;
        while (end < wanted.size() && bucket_of(wanted[end].word) == bucket)
            ++end;
        if (!scan_bucket(dictionary, bucket, wanted.data() + begin, wanted.data() + end))
            for (std::size_t i = begin; i < end; ++i)
                verdicts_[wanted[i].slot] = search_bucket(dictionary, std::string(wanted[i].word)).found;
        begin = end;
    }
    looked_up_ = known_ends_.size();
}

bool DictionaryCache::holds(const std::string& word)
{
    const int64_t slot = known_slot(word);
    if (slot >= 0)
        return verdicts_[static_cast<std::size_t>(slot)];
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
