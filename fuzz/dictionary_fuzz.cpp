// Damaged dictionaries and word lists: lookups, suggestions and a merge over any bytes must end,
// stay within their buffers, and a merge must always write a well-formed dictionary, which the
// check of a dictionary finds whole; a merge refused leaves the dictionary and the list as they
// were, and a list is deleted only when none of its words was left out. The cache of
// a spell check must give the same verdicts and pick lists as the plain lookups, and the user word
// file it keeps the same answers as the file read at every lookup.
#include "spell/dictionary_cache.h"
#include "spell/dictionary_check.h"
#include "spell/dictionary_file.h"
#include "spell/dictionary_merge.h"
#include "spell/suggestions.h"
#include "spell/user_word_cache.h"
#include "spell/word_check.h"
#include "spell/word_record.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
class ScratchDirectory {
public:
    ScratchDirectory()
    {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/dicfuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr)
            path_ = pattern + "/";
    }
    ~ScratchDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A merged dictionary holds normal-form words of three or more characters in strict word order.
void check_well_formed(const SpellEngine& engine)
{
    DictionaryFile dictionary(engine, MissingDictionary::leave_absent);
    WordReader reader(dictionary.codes());
    std::string last;
    int64_t count = 0;
    while (reader.next()) {
        std::string word(reader.word());
        const std::string stored = word;
        if (normalise_word(word) < 3 || word != stored || compare_words(last, word) >= 0)
            std::abort();
        last = word;
        ++count;
    }
    if (dictionary.header().bucket_total[bucket_count - 1] != count)
        std::abort();
    DictionaryFile again(engine, MissingDictionary::leave_absent);
    if (!dictionary_damage(again).empty())
        std::abort();
}

std::string read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Merges the list into the dictionary and checks what the merge promises of both files.
void merge_and_check(const SpellEngine& engine, ListOrder order)
{
    const std::string dictionary_before = read(engine.main_dictionary_path);
    const std::string list_before = read(engine.user_word_path);
    const MergeResult result = merge_word_list(engine, order);
    if (!result.ok) {
        if (read(engine.main_dictionary_path) != dictionary_before ||
            read(engine.user_word_path) != list_before)
            std::abort();
        return;
    }
    check_well_formed(engine);
    const bool list_kept = std::filesystem::exists(engine.user_word_path);
    if (result.left_out > result.out_of_order || list_kept != (result.left_out > 0) ||
        (order == ListOrder::sort_first && result.out_of_order != 0))
        std::abort();
}

// A clock long after the files were written: the user word file's lines are kept at once.
int64_t much_later() { return UserWordCache::time_of_day() + 3600LL * 1000000000; }

void look_up(const SpellEngine& engine)
{
    UserWordCache user_words(engine, much_later);
    const char* const texts[] = {"cat", "cats", "zebra", "aardvark", "don't", "qqqqq", "apple", "CAB"};
    DictionaryCache ahead(engine);
    std::vector<std::string> words;
    for (const char* text : texts) {
        std::string word = text;
        normalise_word(word);
        words.push_back(word);
    }
    ahead.look_up_all(words);
    DictionaryCache ahead_one_by_one(engine, DictionaryCache::Pass::one_by_one);
    ahead_one_by_one.look_up_all(words);
    DictionaryCache one_by_one(engine);
    for (const char* text : texts) {
        std::string word = text;
        const bool correct = check_word(engine, word).correct;
        std::string copy = text;
        std::string other = text;
        std::string third = text;
        if (check_word(engine, ahead, copy).correct != correct ||
            check_word(engine, ahead_one_by_one, third).correct != correct ||
            check_word(engine, one_by_one, other).correct != correct ||
            user_words.holds(word) != user_word_file_holds(engine, word))
            std::abort();
        PickList list;
        PickList cached;
        suggest_words(engine, text, list);
        suggest_words(engine, one_by_one, text, cached);
        for (std::size_t i = 0; i < PickList::slots; ++i) {
            const PickSlot& slot = list.slot[i];
            if (slot.word.size() > static_cast<std::size_t>(max_word_length) ||
                slot.word != cached.slot[i].word || slot.score != cached.slot[i].score)
                std::abort();
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ScratchDirectory dir;
    SpellEngine engine;
    engine.main_dictionary_path = dir.path() + "SCRIVLET.DIC";
    engine.user_word_path = dir.path() + "list.txt";

    // The input as a dictionary: looked up, then merged with a small list.
    write(engine.main_dictionary_path, bytes);
    look_up(engine);
    write(engine.user_word_path, "apple\ncat\nzebra\n");
    merge_and_check(engine, ListOrder::as_given);

    // The input as a word list (and as a user word file), sorted and not.
    for (const ListOrder order : {ListOrder::as_given, ListOrder::sort_first}) {
        write(engine.main_dictionary_path, std::string(dictionary_header_size, '\0'));
        write(engine.user_word_path, bytes);
        look_up(engine);
        merge_and_check(engine, order);
    }
    return 0;
}
