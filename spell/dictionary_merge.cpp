/*
 * Builds a new dictionary in memory from a word list and the old dictionary, then puts it in place
 * of the old file. merge_word_list opens and checks both files, merge_files picks the kind of list
 * source and gathers errors, and merge_words draws from two WordSource objects in step and hands
 * each new word to DictionaryWriter. The old file is not replaced until the merge has ended
 * without an error, and the list is removed last, if none of its words was left out.
 */
#include "spell/dictionary_merge.h"

#include "spell/code_stream.h"
#include "spell/dictionary_check.h"
#include "spell/dictionary_file.h"
#include "spell/dictionary_header.h"
#include "spell/word.h"
#include "spell/word_line.h"
#include "spell/word_record.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <unistd.h>
#include <vector>

namespace {
// The packed writer of the new dictionary: the header tables are counted while the records are
// written, then turned into running totals and put in front.
class DictionaryWriter {
public:
    // The zero bytes hold the header's place, so the codes begin right behind it; finish() writes
    // the tables over them. bytes_ is declared before codes_ because codes_ is built on it.
    DictionaryWriter() : codes_(bytes_) { bytes_.assign(dictionary_header_size, '\0'); }

    void add(const std::string& word);
    std::string finish();
    // The header stores bucket starts as signed 32-bit numbers, so a longer stream could not be
    // addressed.
    bool too_large() const { return codes_written_ > std::numeric_limits<int32_t>::max(); }

private:
    std::string bytes_;
    CodeWriter codes_;
    DictionaryHeader header_;
    std::string previous_;
    int bucket_ = -1;
    int64_t codes_written_ = 0;
};

// Words must come in strictly rising word order and have a bucket: the bucket number is used as an
// index unchecked, and a start is noted whenever the bucket changes.
void DictionaryWriter::add(const std::string& word)
{
    const int bucket = bucket_of(word);
    const auto index = static_cast<std::size_t>(bucket);
    ++header_.bucket_total[index];
    if (bucket != bucket_) {
        // The cast can lose bits once the stream is too long; too_large() reports that, and
        // merge_files turns it into an error before the bytes reach a file.
        header_.bucket_start[index] = static_cast<int32_t>(codes_written_);
        bucket_ = bucket;
        previous_.clear(); // the first record of a bucket is always whole
    }
    codes_written_ += write_word(codes_, compress_word(word, previous_));
}

// Can be called once only, as it adds up the counts in place and gives the bytes away. Counts of
// 3, 0 and 2 become totals of 3, 3 and 5.
std::string DictionaryWriter::finish()
{
    for (std::size_t b = 1; b < bucket_count; ++b)
        header_.bucket_total[b] += header_.bucket_total[b - 1];
    codes_.finish();
    encode_header(header_, bytes_);
    return std::move(bytes_);
}

// The old dictionary from its first code to its end.
class DictionarySource : public WordSource {
public:
    // Reading starts wherever the file's code reader stands, so the caller seeks it to code 0
    // first.
    explicit DictionarySource(DictionaryFile& file) : file_(file), reader_(file.codes()) {}
    bool next(std::string& word) override
    {
        if (file_.status() != DictionaryStatus::available || !reader_.next())
            return false;
        word.assign(reader_.word());
        normalise_word(word);
        return true;
    }

private:
    DictionaryFile& file_;
    WordReader reader_;
};

// A word list read line by line; each line in normal form.
class ListSource : public WordSource {
public:
    explicit ListSource(ByteReader& input) : input_(input) {}
    bool next(std::string& word) override
    {
        if (read_word_line(input_, word) == 0)
            return false;
        normalise_word(word);
        return true;
    }

private:
    ByteReader& input_;
};

// A word list brought into word order first, without duplicates. The words are kept in one
// block of characters and sorted as views: counted out by their first three characters (the
// bucket, then the apostrophe before the letters), then each group compared after them.
class SortedListSource : public WordSource {
public:
    explicit SortedListSource(ByteReader& input)
    {
        ListSource lines(input);
        std::string word;
        // Offsets are kept rather than views because characters_ may move while it grows; the
        // views are made once all the text is in.
        std::vector<std::pair<uint32_t, uint32_t>> places; // offset and length in characters_
        std::vector<uint32_t> group_begin(group_count + 1, 0);
        while (lines.next(word)) {
            // group_of reads the third character, so shorter words must be dropped before it is
            // called.
            if (word.size() < 3)
                continue;
            places.emplace_back(static_cast<uint32_t>(characters_.size()), static_cast<uint32_t>(word.size()));
            characters_ += word;
            // Counting one entry too high makes the running sum below give the start of each
            // group: counts of 2, 0 and 3 end as 0, 2, 2, 5.
            ++group_begin[group_of(word) + 1];
        }
        for (std::size_t g = 0; g < group_count; ++g)
            group_begin[g + 1] += group_begin[g];
        words_.resize(places.size());
        // A copy is advanced while placing, because the group starts are needed again for sorting.
        std::vector<uint32_t> next = group_begin;
        for (const auto& [offset, length] : places) {
            const std::string_view view(characters_.data() + offset, length);
            words_[next[group_of(view)]++] = view;
        }
        // The first three characters are equal within a group, so comparing starts at the fourth.
        // The order must agree with compare_words, or merge_words would report sorted words as out
        // of order.
        const auto before = [](std::string_view a, std::string_view b) {
            const std::size_t shorter = a.size() < b.size() ? a.size() : b.size();
            for (std::size_t i = 3; i < shorter; ++i)
                if (a[i] != b[i])
                    return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
            return a.size() < b.size();
        };
        for (std::size_t g = 0; g < group_count; ++g)
            if (group_begin[g + 1] - group_begin[g] > 1)
                std::sort(words_.begin() + group_begin[g], words_.begin() + group_begin[g + 1], before);
        words_.erase(std::unique(words_.begin(), words_.end()), words_.end());
    }
    bool next(std::string& word) override
    {
        if (position_ >= words_.size())
            return false;
        word.assign(words_[position_++]);
        return true;
    }

private:
    // A normal-form word of three or more characters: two letters, then an apostrophe or a letter.
    static constexpr std::size_t group_count = bucket_count * 27;
    // CAT is in bucket 2 * 26 + 0 = 52 and its T counts 20, so its group is 52 * 27 + 20 = 1424.
    static std::size_t group_of(std::string_view word)
    {
        const std::size_t third = word[2] == '\'' ? 0 : static_cast<std::size_t>(word[2] - 'A' + 1);
        return static_cast<std::size_t>(bucket_of(word)) * 27 + third;
    }

    // Owns the text that words_ points into, so it must not change after the constructor.
    std::string characters_;
    std::vector<std::string_view> words_;
    std::size_t position_ = 0;
};

// One source's current word.
struct Pending {
    explicit Pending(WordSource& from) : source(from) {}

    WordSource& source;
    std::string word;
    bool held = false;
    bool ended = false;

    // Fetches a word only when the last one was taken, and does not ask a source again after it
    // has ended.
    void refill()
    {
        if (!held && !ended) {
            held = source.next(word);
            ended = !held;
        }
    }
};

std::string reason(const std::string& path, int error)
{
    return path + ": " + std::strerror(error);
}
} // namespace

MergedDictionary merge_words(WordSource& list, WordSource& dictionary)
{
    MergedDictionary merged;
    DictionaryWriter writer;
    Pending from_list(list);
    Pending from_dictionary(dictionary);
    std::string last;
    for (;;) {
        from_list.refill();
        from_dictionary.refill();
        if (!from_list.held && !from_dictionary.held)
            break;
        // On a tie the dictionary's word goes first; the list's copy then equals the last word
        // written and is dropped without being counted as out of order.
        const bool take_list =
            from_list.held &&
            (!from_dictionary.held || compare_words(from_list.word, from_dictionary.word) < 0);
        Pending& taken = take_list ? from_list : from_dictionary;
        taken.held = false;
        const std::string& word = taken.word;
        if (word.size() < 3)
            continue;
        const int order = last.empty() ? 1 : compare_words(word, last);
        // With DOG, CAT in the list and COW, EEL in the dictionary, COW and DOG are written, then
        // CAT comes too late and is recorded. A late word from the dictionary is dropped
        // uncounted, which is why the old file is checked beforehand.
        if (order <= 0) {
            if (take_list && order < 0) {
                ++merged.out_of_order;
                merged.out_of_order_words.push_back(word);
            }
            continue;
        }
        last = word;
        writer.add(word);
        ++merged.words_written;
    }
    merged.too_large = writer.too_large();
    merged.bytes = writer.finish();
    return merged;
}

// A word out of order may still be in the new dictionary, from the old one or from an earlier line
// of the list. Sorting the words lets one pass over the stream settle them all, and each missing
// word counts once.
int64_t words_missing_from(const std::string& dictionary_bytes, std::vector<std::string> words)
{
    const auto before = [](const std::string& a, const std::string& b) { return compare_words(a, b) < 0; };
    std::sort(words.begin(), words.end(), before);
    words.erase(std::unique(words.begin(), words.end()), words.end());
    ByteReader bytes{std::string_view(dictionary_bytes)};
    CodeReader codes(bytes, dictionary_header_size);
    codes.seek_code(0);
    WordReader reader(codes);
    int64_t missing = 0;
    bool more = reader.next();
    for (const std::string& word : words) {
        while (more && compare_words(reader.word(), word) < 0)
            more = reader.next();
        if (!more || compare_words(reader.word(), word) != 0)
            ++missing;
    }
    return missing;
}

namespace {
// Reads both sources through the merge; the reason of a read error in error.
MergedDictionary merge_files(const FileHandle& list_file, const std::string& list_path,
                             DictionaryFile& old_dictionary, const std::string& dictionary_path,
                             ListOrder order, std::string& error)
{
    ByteReader list_input(list_file.fd());
    DictionarySource old_words(old_dictionary);
    MergedDictionary merged;
    if (order == ListOrder::sort_first) {
        SortedListSource sorted_list(list_input);
        merged = merge_words(sorted_list, old_words);
    } else {
        ListSource plain_list(list_input);
        merged = merge_words(plain_list, old_words);
    }
    // The sources report a failed read as their end, so the merge may have stopped early; its
    // result counts only if these checks find nothing.
    if (list_input.failed())
        error = reason(list_path, list_input.error());
    else if (old_dictionary.read_error() != 0)
        error = reason(dictionary_path, old_dictionary.read_error());
    else if (merged.too_large)
        error = dictionary_path + ": the merged dictionary would be too large";
    return merged;
}
} // namespace

MergeResult merge_word_list(const SpellEngine& engine, ListOrder order)
{
    MergeResult result;
    const std::string list_path = resolve_name(engine.user_word_path);
    const std::string dictionary_path = resolve_name(engine.main_dictionary_path);
    const FileHandle list_file =
        open_shared(list_path, FileAccess::read_binary, engine_sleeper(engine));
    if (!list_file.valid()) {
        result.error = reason(list_path, errno);
        return result;
    }
    DictionaryFile old_dictionary(engine, MissingDictionary::leave_absent);
    // A file shorter than its header is not caught here but goes on to dictionary_damage, which
    // words the reason.
    if (old_dictionary.status() == DictionaryStatus::not_available) {
        result.error = reason(dictionary_path, errno);
        return result;
    }
    if (const std::string damage = dictionary_damage(old_dictionary); !damage.empty()) {
        result.error = dictionary_path + ": the dictionary is damaged: " + damage;
        return result;
    }
    // The check has read the stream to its end, so without this seek the merge would find no old
    // words and lose them.
    old_dictionary.codes().seek_code(0);
    const MergedDictionary merged =
        merge_files(list_file, list_path, old_dictionary, dictionary_path, order, result.error);
    if (!result.error.empty() || !replace_file_by_rename(dictionary_path, merged.bytes, result.error))
        return result;
    // From here on the new dictionary is in place, so a list that is kept or cannot be removed is
    // reported without taking back ok.
    result.ok = true;
    result.words_written = merged.words_written;
    result.out_of_order = merged.out_of_order;
    if (merged.out_of_order > 0)
        result.left_out = words_missing_from(merged.bytes, merged.out_of_order_words);
    if (result.left_out > 0)
        return result; // kept, so that its words are not lost
    if (::unlink(list_path.c_str()) != 0)
        result.list_not_removed = reason(list_path, errno);
    return result;
}
