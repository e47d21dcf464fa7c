#include "spell/dictionary_cache.h"

#include "spell/code_blocks.h"
#include "spell/code_table.h"
#include "spell/word.h"
#include "spell/word_check.h"
#include "spell/word_record.h"

#include <algorithm>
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
        forget_wanted_words();
        const int64_t stream_bytes = now.size - dictionary_header_size;
        records_left_ = stream_bytes > 0 ? stream_bytes * 4 / 3 + 1 : 0;
    }
    return *file_;
}

CodeSlices& DictionaryCache::code_stream(DictionaryFile& dictionary)
{
    if (!stream_)
        stream_.emplace(dictionary.descriptor(), dictionary_header_size, identity_.size - dictionary_header_size);
    return *stream_;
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

// One pass over a bucket for some of the words looked up ahead, all of that bucket and in word
// order: the verdict of each is decided by the first record that does not sort before it, as the
// bucket scan decides it. Since the words ascend, the record that decides one never comes before
// the record that decided the one before: so one pass gives every verdict, whatever the order of
// the records. The file cut short ends the pass: a last record without its end code is no word.
//
// Most records need not be spelled out. The last one spelled out sorts below the first word without
// its verdict and shares its first `common_` characters: a record that takes more than that from
// the word before agrees with it one character further, and so sorts below as well. It is passed
// over to its end code, and so is every record after it that takes more than `common_`. The
// characters spelled out then are still the last record's: their first `common_` are the word's,
// and a later record that takes no more than that many takes them rightly.
class DictionaryCache::BucketPass {
public:
    BucketPass(CodeSlices& stream, DictionaryFile::BucketPlace place, bool at_once, const WantedWord* first,
               const WantedWord* last, std::vector<bool>& verdicts)
        : stream_(stream), at_(std::min(place.first_code, stream.codes())), end_codes_(stream, at_),
          records_left_(place.words), at_once_(at_once), word_(first), last_(last), verdicts_(verdicts)
    {
    }

    // Gives every word its verdict.
    void run()
    {
        while (records_left_ > 0 && word_ != last_ && at_ < stream_.codes()) {
            const RecordHead head = head_of(stream_.codes_at(at_));
            const int64_t end = move_past_record();
            if (end < 0)
                break;
            if (!sorts_below(head)) {
                spell_out(head, end);
                decide_words_up_to_the_record(head);
            } else if (at_once_ && records_left_ > 0) {
                // The records below after it a block of codes at a time; else this loop passes
                // them one by one.
                pass_below_at_once();
            }
        }
        for (; word_ != last_; ++word_)
            verdicts_[word_->slot] = false;
    }

private:
    static constexpr int window_codes = 9;
    static int window_code(uint64_t window, int j) { return static_cast<int>((window >> (58 - 6 * j)) & 63u); }

    // How a record begins: the characters it takes from the word before, and where its own begin.
    struct RecordHead {
        std::size_t taken = 0;
        int64_t own = 0;
    };

    RecordHead head_of(uint64_t window) const
    {
        if (window_code(window, 0) != prefix_code)
            return {0, at_};
        const int kept = kept_characters(window_code(window, 1)); // none for a count that keeps none
        return {std::min(length_, static_cast<std::size_t>(std::max(kept, 0))), at_ + 2};
    }

    bool sorts_below(const RecordHead& head) const { return compared_ && head.taken > common_; }

    // Moves past the record that starts at `at_`, and gives its end code; -1 when the end of the
    // file cut it short, which leaves no records after it.
    int64_t move_past_record()
    {
        const int64_t end = end_codes_.next(at_ / 64);
        if (end >= stream_.codes()) {
            records_left_ = 0;
            return -1;
        }
        at_ = end + 1;
        --records_left_;
        return end;
    }

    // The records below the word from `at_` on, a block of codes at a time.
    void pass_below_at_once()
    {
        const PassedRecords passed =
            pass_records_below(stream_, at_, word_->word, static_cast<int>(common_), records_left_);
        records_left_ -= passed.records;
        at_ = passed.next;
        common_ = static_cast<std::size_t>(passed.common);
        end_codes_.restart(at_, passed.ends);
    }

    // The characters the record takes from the word before, then its own up to its end code; a
    // longer damaged record is cut at 30 characters, as the bucket scan cuts it.
    void spell_out(const RecordHead& head, int64_t end)
    {
        length_ = head.taken;
        for (int64_t code = head.own; code < end && length_ < sizeof spelled_; code += window_codes) {
            const uint64_t window = stream_.codes_at(code);
            const int64_t take = std::min<int64_t>(window_codes, end - code);
            for (int j = 0; j < take && length_ < sizeof spelled_; ++j)
                spelled_[length_++] = code_characters.of[window_code(window, j)];
        }
    }

    // The words up to the first that sorts after the record get their verdicts: found when the
    // record is the same. The characters it took from the word before are the word's already.
    void decide_words_up_to_the_record(const RecordHead& head)
    {
        common_ = common_start(word_->word, compared_ ? head.taken : 0);
        compared_ = true;
        while (word_ != last_ && !record_below(word_->word)) {
            verdicts_[word_->slot] = common_ == length_ && length_ == word_->word.size();
            if (++word_ != last_)
                common_ = common_start(word_->word, 0);
        }
    }

    // After their common start, the record is below the word, the same, or above it.
    bool record_below(std::string_view word) const
    {
        if (common_ < length_ && common_ < word.size())
            return static_cast<unsigned char>(spelled_[common_]) < static_cast<unsigned char>(word[common_]);
        return length_ < word.size();
    }

    // How many leading characters the record shares with the word, the first `from` known to match.
    std::size_t common_start(std::string_view word, std::size_t from) const
    {
        while (from < length_ && from < word.size() && spelled_[from] == word[from])
            ++from;
        return from;
    }

    CodeSlices& stream_;
    int64_t at_; // where the next record starts
    EndCodes end_codes_;
    int64_t records_left_; // of the bucket, from at_ on
    bool at_once_;
    char spelled_[max_word_length] = {}; // the last record spelled out
    std::size_t length_ = 0;
    std::size_t common_ = 0; // of the record and the first word without its verdict
    bool compared_ = false;  // whether a record has been spelled out yet
    const WantedWord* word_; // the first word without its verdict
    const WantedWord* last_;
    std::vector<bool>& verdicts_;
};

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

std::string_view DictionaryCache::wanted_word(std::size_t slot) const
{
    const uint32_t begin = slot == 0 ? 0 : wanted_ends_[slot - 1];
    return std::string_view(wanted_text_).substr(begin, wanted_ends_[slot] - begin);
}

void DictionaryCache::forget_wanted_words()
{
    wanted_text_.clear();
    wanted_ends_.clear();
    looked_up_ = 0;
    verdicts_.clear();
    slot_table_.clear();
}

int64_t DictionaryCache::looked_up_slot(std::string_view word) const
{
    if (slot_table_.empty())
        return -1;
    const std::size_t mask = slot_table_.size() - 1; // the size is a power of two
    for (std::size_t at = static_cast<std::size_t>(word_hash(word)) & mask;; at = (at + 1) & mask) {
        const uint32_t entry = slot_table_[at];
        if (entry == 0)
            return -1;
        if (wanted_word(entry - 1) == word)
            return entry - 1 < looked_up_ ? static_cast<int64_t>(entry - 1) : -1; // not looked up yet
    }
}

// The table is kept at most half full, so that a search soon meets a free entry.
void DictionaryCache::make_room_for(std::size_t words)
{
    if (2 * words <= slot_table_.size())
        return;
    std::size_t size = 2048; // room for a message of some hundred words from the first
    while (size < 2 * words)
        size *= 2;
    slot_table_.assign(size, 0);
    for (std::size_t slot = 0; slot < wanted_ends_.size(); ++slot) {
        std::size_t at = static_cast<std::size_t>(word_hash(wanted_word(slot))) & (size - 1);
        while (slot_table_[at] != 0)
            at = (at + 1) & (size - 1);
        slot_table_[at] = static_cast<uint32_t>(slot + 1);
    }
}

void DictionaryCache::add_wanted(std::string_view word)
{
    make_room_for(wanted_ends_.size() + 1);
    const std::size_t mask = slot_table_.size() - 1;
    std::size_t at = static_cast<std::size_t>(word_hash(word)) & mask;
    for (; slot_table_[at] != 0; at = (at + 1) & mask)
        if (wanted_word(slot_table_[at] - 1) == word)
            return;
    wanted_text_.append(word);
    wanted_ends_.push_back(static_cast<uint32_t>(wanted_text_.size()));
    slot_table_[at] = static_cast<uint32_t>(wanted_ends_.size());
}

void DictionaryCache::want(std::string_view word)
{
    if (bucket_of(word) < 0)
        return;
    if (wanted_ends_.size() == looked_up_)
        file(); // a file found replaced drops what was kept before anything is added
    add_wanted(word);
}

void DictionaryCache::look_up_all(const std::vector<std::string>& words)
{
    for (const std::string& word : words)
        want(word);
    look_up_wanted();
}

std::vector<DictionaryCache::WantedWord> DictionaryCache::words_to_look_up() const
{
    std::vector<WantedWord> words;
    words.reserve(wanted_ends_.size() - looked_up_);
    for (std::size_t slot = looked_up_; slot < wanted_ends_.size(); ++slot) {
        const std::string_view word = wanted_word(slot);
        uint64_t first_eight = 0;
        for (std::size_t i = 0; i < 8; ++i)
            first_eight = first_eight << 8 | (i < word.size() ? static_cast<unsigned char>(word[i]) : 0u);
        words.push_back({word, static_cast<uint32_t>(slot), first_eight});
    }
    // Word order: the byte order string_view compares. First eights padded with zeros never order
    // two words against it (a word that is a start of another has the smaller or the same first
    // eight), and where they are the same the words decide.
    std::sort(words.begin(), words.end(), [](const WantedWord& a, const WantedWord& b) {
        return a.first_eight != b.first_eight ? a.first_eight < b.first_eight : a.word < b.word;
    });
    return words;
}

void DictionaryCache::look_up_wanted()
{
    if (looked_up_ == wanted_ends_.size())
        return;
    DictionaryFile& dictionary = file(); // a file found replaced drops the words wanted
    verdicts_.resize(wanted_ends_.size(), false);
    const std::vector<WantedWord> words = words_to_look_up();
    for (std::size_t begin = 0; begin < words.size();) {
        const int bucket = bucket_of(words[begin].word);
        std::size_t end = begin + 1;
        while (end < words.size() && bucket_of(words[end].word) == bucket)
            ++end;
        BucketPass(code_stream(dictionary), dictionary.bucket_place(bucket), at_once_, words.data() + begin,
                   words.data() + end, verdicts_)
            .run();
        begin = end;
    }
    looked_up_ = wanted_ends_.size();
}

std::size_t DictionaryCache::Bucket::first_not_below(std::string_view word) const
{
    std::size_t first = 0;
    if (!in_order) {
        while (first < ends.size() && this->word(first) < word)
            ++first;
        return first;
    }
    for (std::size_t count = ends.size(); count > 0;) { // by halves: the words from `first` on
        const std::size_t half = count / 2;
        if (this->word(first + half) < word) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}

bool DictionaryCache::holds(const std::string& word)
{
    const int64_t slot = looked_up_slot(word);
    if (slot >= 0)
        return verdicts_[static_cast<std::size_t>(slot)];
    const Bucket* bucket = decoded_bucket(bucket_of(word));
    if (bucket == nullptr)
        return bucket_of(word) >= 0 && search_bucket(file(), word).found;
    const std::size_t first = bucket->first_not_below(word);
    return first < bucket->ends.size() && bucket->word(first) == word;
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
