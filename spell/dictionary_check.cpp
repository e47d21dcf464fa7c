/*
 * Walks the code stream of an open dictionary once and returns the first fault it meets as a
 * sentence. read_record gathers the raw codes of one record and keeps the running code index,
 * expand turns them into a word with the help of the word before, and dictionary_damage holds that
 * word against its predecessor and the header. The header tables are checked before any record is
 * read, the bucket counts after the stream has ended.
 */
#include "spell/dictionary_check.h"

#include "spell/code_table.h"
#include "spell/word.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr int largest_count_code = 26; // "A" + 26, the largest count a writer stores

std::string at_code(int64_t index)
{
    return "the record at code " + std::to_string(index);
}

// One record read from the stream: its codes up to the end code.
struct RawRecord {
    int64_t first_code = 0;
    // A shared-prefix record spends two codes on marker and count and saves at least one character
    // when the count is 1 or more, so one place beyond the longest word is enough.
    std::array<int, max_word_length + 1> codes{};
    std::size_t length = 0;
    bool ended = false;   // its end code was read
    bool too_long = false;
    bool only_zero_codes = true;
};

// Reads the next record; false when the stream is at its end before any code.
bool read_record(CodeReader& reader, int64_t& index, RawRecord& record)
{
    record = RawRecord{};
    record.first_code = index;
    for (;;) {
        const int code = reader.read_code();
        // A stream that stops inside a record still returns true, with ended false, so that the
        // caller can tell padding from a cut record.
        if (code < 0)
            return record.length > 0;
        // The end code is counted too, so index is the first code of the next record when this one
        // returns.
        ++index;
        if (code == end_of_record_code) {
            record.ended = true;
            return true;
        }
        record.only_zero_codes = record.only_zero_codes && code == 0;
        if (record.length == record.codes.size())
            record.too_long = true;
        else
            record.codes[record.length++] = code;
    }
}

bool is_word_code(int code)
{
    return code < letters || code == apostrophe_code;
}

// The record as a whole word against the word before it; "" and the reason in problem when it
// cannot be one.
std::string expand(const RawRecord& record, const std::string& previous, std::string& problem)
{
    // After CARD, a record of prefix_code, 3 and the code of E keeps "CAR" and gives CARE. The
    // returned word has at least three characters, so an empty string can only mean a problem.
    std::string word;
    std::size_t rest = 0;
    if (record.length > 0 && record.codes[0] == prefix_code) {
        if (record.length < 2 || record.codes[1] > largest_count_code) {
            problem = at_code(record.first_code) + " has a shared-prefix count no writer makes";
            return {};
        }
        const auto kept = static_cast<std::size_t>(record.codes[1]);
        // Before the first word previous is empty, so every count above 0 is refused here; a count
        // of 0 passes and is refused as the start of a bucket.
        if (kept > previous.size()) {
            problem = at_code(record.first_code) + " shares more characters than the word before it has";
            return {};
        }
        word = previous.substr(0, kept);
        rest = 2;
    }
    for (std::size_t i = rest; i < record.length; ++i) {
        if (!is_word_code(record.codes[i])) {
            problem = at_code(record.first_code) + " holds a character no word has";
            return {};
        }
        word += char_of_code(record.codes[i]);
    }
    if (word.size() < 3 || word.size() > static_cast<std::size_t>(max_word_length) || bucket_of(word) < 0) {
        problem = at_code(record.first_code) + " is no word of three to 30 letters";
        return {};
    }
    return word;
}

std::string count_problem(int bucket, int64_t found, int64_t counted)
{
    return "bucket " + bucket_name(bucket) + " holds " + std::to_string(found) +
           (found == 1 ? " word" : " words") + " where the header counts " + std::to_string(counted);
}

} // namespace

std::string dictionary_damage(DictionaryFile& dictionary)
{
    if (dictionary.status() == DictionaryStatus::damaged)
        return "the file is shorter than the " + std::to_string(dictionary_header_size) +
               " bytes of its header";
    if (dictionary.status() != DictionaryStatus::available)
        return "the file cannot be read";
    const DictionaryHeader header = dictionary.header();
    // This has to come before the counts are compared: bucket_word_count turns a negative count
    // into 0, which would hide totals that fall.
    if (std::string problem = header_damage(header); !problem.empty())
        return problem;
    CodeReader& reader = dictionary.codes();
    if (!reader.seek_code(0))
        return "the code stream cannot be read";
    std::array<int64_t, bucket_count> found{};
    std::string previous; // a shared-prefix record of the same bucket expands against it
    int bucket = -1;
    int64_t index = 0;
    RawRecord record;
    while (read_record(reader, index, record)) {
        // A failed read can look like a record cut short, so the error is looked for first and
        // reported below with its errno.
        if (dictionary.read_error() != 0)
            break;
        if (!record.ended) {
            if (record.only_zero_codes)
                break; // the zero bits after the last code
            return "the code stream ends inside " + at_code(record.first_code);
        }
        if (record.too_long)
            return at_code(record.first_code) + " is longer than any word";
        std::string problem;
        const std::string word = expand(record, previous, problem);
        if (word.empty())
            return problem;
        // An equal word is refused as well, so no word can stand in the stream twice.
        if (!previous.empty() && compare_words(word, previous) <= 0)
            return at_code(record.first_code) + " (" + word + ") does not sort after " + previous;
        const int word_bucket = bucket_of(word);
        if (word_bucket != bucket) {
            const auto start = header.bucket_start[static_cast<std::size_t>(word_bucket)];
            // A lookup seeks straight to the start of a bucket and has no earlier word there to
            // expand a shared prefix against.
            if (record.codes[0] == prefix_code)
                return "bucket " + bucket_name(word_bucket) + " begins with a shared-prefix record";
            if (start != record.first_code)
                return "bucket " + bucket_name(word_bucket) + " begins at code " +
                       std::to_string(record.first_code) + " where the header says " +
                       std::to_string(start);
            bucket = word_bucket;
        }
        ++found[static_cast<std::size_t>(word_bucket)];
        previous = word;
    }
    if (dictionary.read_error() != 0)
        return std::string("the code stream cannot be read: ") + std::strerror(dictionary.read_error());
    // All buckets are compared, not just those met in the stream, so a bucket that the header
    // counts but that has no records is found too.
    for (int b = 0; b < bucket_count; ++b) {
        const int64_t counted = bucket_word_count(header, b);
        if (found[static_cast<std::size_t>(b)] != counted)
            return count_problem(b, found[static_cast<std::size_t>(b)], counted);
    }
    return {};
}
