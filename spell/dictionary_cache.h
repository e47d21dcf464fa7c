#pragma once
// The main dictionary as one spell check reads it. A check looks up every word of a message, and
// the bucket scan decodes a few hundred records for each word; so for the length of one check the
// header and every bucket decoded are kept, and the later words of a bucket are looked up in its
// decoded words. Every result is the bucket scan's (search_bucket): a bucket whose words are in
// word order is searched by halves, a damaged one record after record as the scan reads it, and
// the suggestions see the bucket's words in the order of the file.
//
// The words of a message can also be looked up all at once before the walk: each of their
// buckets is passed over once, as far as the last of them, and only the verdicts are kept.
//
// The file is open only while words are looked up; the look-ahead reads its code stream a slice
// at a time. release() closes the file and lets the slice go before the check waits for the
// caller. Opened again, a file that is not the one decoded (another dictionary renamed over it, or
// it was rewritten) drops everything kept, and the new one is read. A new check starts with
// nothing kept, so a dictionary replaced between two checks is the one the next check reads.
//
// Memory stays bounded for any file: all buckets together never keep more records than the file
// holds codes (a sound dictionary keeps each record once). A bucket beyond that is scanned in the
// file at every lookup, as without the cache.

#include "spell/code_slices.h"
#include "spell/dictionary_file.h"
#include "spell/file_stamp.h"
#include "spell/spell_engine.h"
#include "spell/user_word_cache.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DictionaryCache {
public:
    // How a scan passes over the records below a word looked for: a block of codes at a time where
    // the processor can, or one by one (which the tests compare it with).
    enum class Pass { at_once_where_possible, one_by_one };

    // The engine's paths are read when the dictionary is first opened, not here.
    explicit DictionaryCache(const SpellEngine& engine, Pass pass = Pass::at_once_where_possible);
    ~DictionaryCache();
    DictionaryCache(const DictionaryCache&) = delete;
    DictionaryCache& operator=(const DictionaryCache&) = delete;

    // Adds a normal-form word to those that look_up_wanted() looks up; each is kept once.
    void want(std::string_view word);
    // Looks up at once the words wanted since the last time, with one pass over each of their
    // buckets that stops after the last of them, and keeps the verdicts for holds().
    void look_up_wanted();
    // Wants each of the words, then looks them up.
    void look_up_all(const std::vector<std::string>& words);
    // Whether the main dictionary holds the normal-form word (found in its bucket before a word
    // that sorts after it). False for every word when the dictionary is not available.
    bool holds(const std::string& word);
    // Each word of the bucket of a normal-form word, in the order of the file.
    void for_each_in_bucket(const std::string& word, const std::function<void(std::string_view)>& visit);
    // Whether the dictionary as last opened could be used (it is opened when first needed).
    bool available();
    // Closes the file; what was decoded stays until the file is found replaced.
    void release();
    // The user word file of the same check.
    UserWordCache& user_words() { return user_words_; }

private:
    struct Bucket {
        bool decoded = false;
        bool in_order = true;
        std::string characters;
        std::vector<uint32_t> ends; // word i runs from ends[i - 1] (0 for the first) to ends[i]
        std::string_view word(std::size_t i) const;
        // The first word that does not sort before the word, as the bucket scan would meet it.
        std::size_t first_not_below(std::string_view word) const;
    };

    // A word looked up ahead and the slot of its verdict.
    struct WantedWord {
        std::string_view word;
        uint32_t slot = 0;
        uint64_t first_eight = 0; // its first eight characters, the first in the top byte, for sorting
    };
    class BucketPass; // one pass over a bucket for the words of it looked up ahead

    DictionaryFile& file();
    // The open file's code stream, read a slice at a time.
    CodeSlices& code_stream(DictionaryFile& dictionary);
    Bucket* decoded_bucket(int bucket);
    void decode(DictionaryFile& dictionary, int index, Bucket& bucket);
    // The words wanted and not yet looked up, in word order.
    std::vector<WantedWord> words_to_look_up() const;
    void forget_wanted_words();
    int64_t looked_up_slot(std::string_view word) const; // -1 when the word was not looked up ahead
    void make_room_for(std::size_t words);
    void add_wanted(std::string_view word); // each word is kept once
    std::string_view wanted_word(std::size_t slot) const;

    const SpellEngine& engine_;
    bool at_once_; // records passed a block at a time
    std::unique_ptr<DictionaryFile> file_;
    FileStamp identity_;
    DictionaryStatus status_ = DictionaryStatus::not_available; // as last opened
    std::optional<CodeSlices> stream_;
    bool opened_ = false; // whether the file has been opened in this check
    std::vector<Bucket> buckets_;
    // The words wanted for looking up ahead, their verdicts by slot, and a table of slot + 1 by the
    // words' hash (0: free), searched from a word's hash to the first free entry.
    std::string wanted_text_;           // the words one after the other
    std::vector<uint32_t> wanted_ends_; // word i runs from wanted_ends_[i - 1] (0 for the first) on
    std::size_t looked_up_ = 0;         // the words before this slot have their verdicts
    std::vector<bool> verdicts_;
    std::vector<uint32_t> slot_table_;
    int64_t records_left_ = 0; // how many more records the buckets may keep
    UserWordCache user_words_;
};
