// The cache of one spell check gives every word the bucket scan's verdict and every misspelling
// the bucket scan's pick list, slot by slot, on sound and on damaged dictionaries; and a dictionary
// replaced between two checks is the one the next check reads.
#include "spell/dictionary_cache.h"

#include "spell/code_stream.h"
#include "spell/code_table.h"
#include "spell/suggestions.h"
#include "spell/tests/test_files.h"
#include "spell/word_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {
struct Generator {
    uint32_t state = 12345;
    uint32_t below(uint32_t n)
    {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    }
};

// Words of few letters, so that buckets are long and share long starts; some with apostrophes,
// some of 30 characters sharing 27 to 29 with the one before.
std::vector<std::string> generated_words(size_t count)
{
    Generator random;
    std::set<std::string, bool (*)(const std::string&, const std::string&)> words(
        [](const std::string& a, const std::string& b) { return compare_words(a, b) < 0; });
    const std::string letters = "ABCEST'";
    while (words.size() < count) {
        std::string word;
        word += static_cast<char>('A' + random.below(4));
        word += static_cast<char>('A' + random.below(5));
        const uint32_t length = 1 + random.below(10);
        for (uint32_t i = 0; i < length; ++i)
            word += letters[random.below(static_cast<uint32_t>(letters.size()))];
        if (normalise_word(word) >= 3)
            words.insert(word);
    }
    const std::string long_start(27, 'C');
    for (const char* end : {"", "A", "AB", "ABC", "B", "BA"})
        words.insert((long_start + end).substr(0, 30));
    return {words.begin(), words.end()};
}

// The words of the dictionary, words just before, after and between them, and words of empty
// buckets.
std::vector<std::string> probes(const std::vector<std::string>& words)
{
    std::vector<std::string> probe;
    for (size_t i = 0; i < words.size(); i += 3) {
        const std::string& word = words[i];
        probe.push_back(word);
        probe.push_back(word + "S");
        probe.push_back(word.substr(0, word.size() - 1) + "Z");
        if (word.size() > 3)
            probe.push_back(word.substr(0, word.size() - 1));
    }
    for (const char* other : {"ZZZ", "QUIET", "AAA", "AA'S", "EEEEE", "DEBT"})
        probe.push_back(other);
    return probe;
}

std::vector<bool> uncached_verdicts(SpellEngine& engine, const std::vector<std::string>& words)
{
    std::vector<bool> verdicts;
    for (std::string word : words)
        verdicts.push_back(check_word(engine, word).correct);
    return verdicts;
}

std::vector<bool> cached_verdicts(SpellEngine& engine, const std::vector<std::string>& words, bool ahead,
                                  DictionaryCache::Pass pass = DictionaryCache::Pass::at_once_where_possible)
{
    DictionaryCache dictionary(engine, pass);
    if (ahead)
        dictionary.look_up_all(words);
    std::vector<bool> verdicts;
    for (size_t i = 0; i < words.size(); ++i) {
        std::string word = words[i];
        verdicts.push_back(check_word(engine, dictionary, word).correct);
        if (i % 100 == 0)
            dictionary.release(); // as the check does before it waits for the caller
    }
    return verdicts;
}

std::string pick_list_text(const PickList& list)
{
    std::string text;
    for (const PickSlot& slot : list.slot)
        text += slot.word + ":" + std::to_string(slot.score) + " ";
    return text;
}

// Every probe gets the same verdict with and without the cache (looked up ahead, with records
// passed a block at a time or one by one, or looked up one at a time), and every misspelled one the
// same pick list.
void expect_same_results(SpellEngine& engine, const std::vector<std::string>& words, const std::string& name)
{
    const std::vector<bool> expected = uncached_verdicts(engine, words);
    EXPECT_EQ(cached_verdicts(engine, words, true), expected) << name;
    EXPECT_EQ(cached_verdicts(engine, words, true, DictionaryCache::Pass::one_by_one), expected) << name;
    EXPECT_EQ(cached_verdicts(engine, words, false), expected) << name;
    DictionaryCache dictionary(engine);
    for (size_t i = 0; i < words.size(); i += 7) {
        PickList plain;
        PickList cached;
        suggest_words(engine, words[i], plain);
        suggest_words(engine, dictionary, words[i], cached);
        ASSERT_EQ(pick_list_text(cached), pick_list_text(plain)) << name << " " << words[i];
    }
}

// A dictionary written record by record in the order given, the header counting each record in
// the bucket of its word.
std::string records_in_order_given(const std::vector<std::string>& words)
{
    DictionaryHeader header;
    std::string bytes(dictionary_header_size, '\0');
    CodeWriter codes(bytes);
    int64_t written = 0;
    int bucket = -1;
    std::string previous;
    for (const std::string& word : words) {
        const int b = bucket_of(word);
        if (b != bucket) {
            header.bucket_start[static_cast<size_t>(b)] = static_cast<int32_t>(written);
            bucket = b;
            previous.clear();
        }
        ++header.bucket_total[static_cast<size_t>(b)];
        written += write_word(codes, compress_word(word, previous));
    }
    codes.finish();
    for (size_t b = 1; b < bucket_count; ++b)
        header.bucket_total[b] += header.bucket_total[b - 1];
    encode_header(header, bytes);
    return bytes;
}

TEST(DictionaryCache, SameVerdictsAndPickListsAsTheBucketScan)
{
    ScratchDir dir;
    SpellEngine engine = engine_in(dir);
    const std::vector<std::string> words = generated_words(4000);
    write_bytes(dir.file("SCRIVLET.DIC"), dictionary_bytes(words));
    write_bytes(dir.file("12.DIC"), "AAAAB\nDEBT\n");
    const std::vector<std::string> probe = probes(words);
    const std::vector<bool> verdicts = uncached_verdicts(engine, probe);
    ASSERT_GT(std::count(verdicts.begin(), verdicts.end(), true), 1000);
    ASSERT_GT(std::count(verdicts.begin(), verdicts.end(), false), 1000);
    expect_same_results(engine, probe, "sound");
}

TEST(DictionaryCache, SameResultsOnDamagedDictionaries)
{
    const std::vector<std::string> words = generated_words(1000);
    const std::string good = dictionary_bytes(words);
    std::vector<std::string> shuffled = words;
    Generator random;
    for (size_t i = shuffled.size() - 1; i > 0; --i)
        std::swap(shuffled[i], shuffled[random.below(static_cast<uint32_t>(i + 1))]);
    std::stable_sort(shuffled.begin(), shuffled.end(),
                     [](const std::string& a, const std::string& b) { return bucket_of(a) < bucket_of(b); });
    std::string overlapping = good; // every bucket starts at the first code and claims huge counts
    for (size_t b = 0; b < bucket_count; ++b)
        for (size_t i = 0; i < 4; ++i) {
            overlapping[4 * b + i] = 0;
            overlapping[2704 + 4 * b + i] = static_cast<char>(i == 3 ? (b * 3) % 100 : 0xff);
        }
    std::string overlapping_to_zeros = overlapping; // the last records run into zero bits: "A"s
    overlapping_to_zeros.append(40, '\0');
    std::string shifted = good; // bucket starts one code off
    for (size_t b = 0; b < bucket_count; ++b)
        shifted[4 * b] = static_cast<char>(static_cast<unsigned char>(shifted[4 * b]) + 1);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"RecordsOutOfOrder", records_in_order_given(shuffled)},
        // The file's end in each of the three places a byte can take among the packed codes.
        {"CutShort", good.substr(0, good.size() * 2 / 3)},
        {"CutShortOneByteLater", good.substr(0, good.size() * 2 / 3 + 1)},
        {"CutShortTwoBytesLater", good.substr(0, good.size() * 2 / 3 + 2)},
        {"CutInTheHeader", good.substr(0, 3000)},
        {"BucketsOverlapping", overlapping},
        {"LastRecordsWithoutEnd", overlapping_to_zeros},
        {"BucketsShifted", shifted},
        {"Empty", std::string(dictionary_header_size, '\0')},
    };
    const std::vector<std::string> probe = probes(words);
    for (const auto& c : cases) {
        ScratchDir dir;
        SpellEngine engine = engine_in(dir);
        write_bytes(dir.file("SCRIVLET.DIC"), c.bytes);
        expect_same_results(engine, probe, c.name);
    }
}

// A dictionary much longer than the slice of it that the look-ahead holds at a time: the records
// that run across the slices' edges, and buckets that all start at the first code (read again
// from the start after the slices went past it), get the bucket scan's verdicts.
TEST(DictionaryCache, SameVerdictsWhenTheFileIsReadInManySlices)
{
    const std::vector<std::string> words = generated_words(60000);
    const std::string good = dictionary_bytes(words);
    ASSERT_GT(good.size(), 3u * 48 * 1024);
    std::string overlapping = good;
    for (size_t b = 0; b < bucket_count; ++b)
        for (size_t i = 0; i < 4; ++i) {
            overlapping[4 * b + i] = 0;
            overlapping[2704 + 4 * b + i] = static_cast<char>(i < 2 ? 0 : 0x7f);
        }
    std::vector<std::string> probe;
    const std::vector<std::string> all = probes(words);
    for (size_t i = 0; i < all.size(); i += 23)
        probe.push_back(all[i]);
    for (const auto& [name, bytes] : {std::pair{"sound", good}, std::pair{"overlapping", overlapping}}) {
        ScratchDir dir;
        SpellEngine engine = engine_in(dir);
        write_bytes(dir.file("SCRIVLET.DIC"), bytes);
        const std::vector<bool> expected = uncached_verdicts(engine, probe);
        EXPECT_EQ(cached_verdicts(engine, probe, true), expected) << name;
        EXPECT_EQ(cached_verdicts(engine, probe, true, DictionaryCache::Pass::one_by_one), expected) << name;
    }
}

// A dictionary of one bucket, CA, holding the records given as they are stored.
std::string bucket_of_records(const std::vector<std::string>& records)
{
    DictionaryHeader header;
    std::string bytes(dictionary_header_size, '\0');
    CodeWriter codes(bytes);
    for (const std::string& record : records)
        write_word(codes, record);
    codes.finish();
    const auto bucket = static_cast<size_t>(bucket_of("CA"));
    for (size_t b = bucket; b < bucket_count; ++b)
        header.bucket_total[b] = static_cast<int32_t>(records.size());
    encode_header(header, bytes);
    return bytes;
}

void expect_verdicts(const std::string& bytes, const std::vector<std::string>& probe, const std::vector<bool>& verdicts,
                     const std::string& name)
{
    ScratchDir dir;
    SpellEngine engine = engine_in(dir);
    write_bytes(dir.file("SCRIVLET.DIC"), bytes);
    ASSERT_EQ(uncached_verdicts(engine, probe), verdicts) << name;
    EXPECT_EQ(cached_verdicts(engine, probe, true), verdicts) << name;
    EXPECT_EQ(cached_verdicts(engine, probe, true, DictionaryCache::Pass::one_by_one), verdicts) << name;
}

// A damaged count that keeps nothing ("#" followed by the end code, "#" or the apostrophe) is a
// record of its own characters alone, however far it stands above the common start: the record
// after CATS spells CAX, which a scan passing it over as below CAX would never find.
TEST(DictionaryCache, ACountThatKeepsNothingIsSpelledOut)
{
    for (const std::string count : {"#", "'"}) {
        std::vector<std::string> records = {"CAT", "#DS"};
        for (int i = 0; i < 40; ++i) // enough records for a pass over a block of codes
            records.push_back("#DS");
        records.push_back("#" + count + "CAX");
        records.push_back("#CY");
        expect_verdicts(bucket_of_records(records), {"CATS", "CAX", "CAXY", "CAY"}, {true, true, false, true}, count);
    }
}

// Records passed over as below a word may share more of it than the last record spelled out
// (CATA shares CAT with CATZ, CAB only CA): the record then spelled out, CATZ, takes CAT from the
// word, and the next word looked for, CATZZ, is compared with all of it. With a few records more
// or less before them, the records fall at every place of a block of codes.
TEST(DictionaryCache, ARecordTakesTheCharactersItSharesWithTheWord)
{
    for (int before = 1; before <= 12; ++before) {
        std::vector<std::string> records = {"CAB"};
        for (int i = 0; i < before; ++i)
            records.push_back("#DA"); // CABA
        records.insert(records.end(), {"#CTA", "#EA", "#EB", "#DZ", "#EZ"}); // CATA CATAA CATAB CATZ CATZZ
        expect_verdicts(bucket_of_records(records), {"CATZ", "CATZZ"}, {true, true}, std::to_string(before));
    }
}

// A damaged record longer than the slice of the file held at a time (CAT followed by 200,000 Xs,
// read as its first 30 characters): spelled out, its start is read again after the search for its
// end left it behind; passed over, the record after it is found.
TEST(DictionaryCache, ARecordLongerThanASliceIsReadToItsEnd)
{
    const std::string bytes = bucket_of_records({"CAT", "#D" + std::string(200000, 'X'), "#CY"});
    const std::string cut = "CAT" + std::string(27, 'X');
    expect_verdicts(bytes, {"CAT", cut, "CAU", "CAY", "CAZ"}, {true, true, false, true, false}, "spelled out");
    expect_verdicts(bytes, {"CAT", "CAY"}, {true, true}, "passed over");
    expect_verdicts(bytes, {"CAY"}, {true}, "passed over first");
}

// A file that ends just before the end code of its last record, with the end in each of the three
// places a byte can take among the packed codes: the record is cut short, not a word.
TEST(DictionaryCache, ALastRecordWithoutItsEndCodeIsNoWord)
{
    for (const std::string last : {"COWS", "COWSX", "COWSXY"}) {
        std::string bytes = dictionary_bytes({"CAT", last});
        std::string cut(dictionary_header_size, '\0');
        cut.replace(0, dictionary_header_size, bytes, 0, dictionary_header_size);
        CodeWriter codes(cut);
        for (const char c : std::string("CAT"))
            codes.write_code(code_of_char(c));
        codes.write_code(end_of_record_code);
        for (const char c : last)
            codes.write_code(code_of_char(c));
        codes.finish(); // no whole code follows the last character
        ScratchDir dir;
        SpellEngine engine = engine_in(dir);
        write_bytes(dir.file("SCRIVLET.DIC"), cut);
        std::string plain = last;
        ASSERT_FALSE(check_word(engine, plain).correct) << last;
        DictionaryCache dictionary(engine);
        dictionary.look_up_all({"CAT", last});
        EXPECT_TRUE(dictionary.holds("CAT")) << last;
        EXPECT_FALSE(dictionary.holds(last)) << last;
    }
}

TEST(DictionaryCache, ADictionaryReplacedBetweenTwoChecksIsReadAnew)
{
    ScratchDir dir;
    SpellEngine engine = engine_in(dir);
    write_bytes(dir.file("SCRIVLET.DIC"), dictionary_bytes({"CAT", "COW"}));
    DictionaryCache first(engine);
    first.look_up_all({"CAT", "DOG"});
    EXPECT_TRUE(first.holds("CAT"));
    EXPECT_FALSE(first.holds("DOG"));
    first.release();

    std::string error;
    ASSERT_TRUE(replace_file(dir.file("SCRIVLET.DIC"), dictionary_bytes({"COW", "DOG"}), error)) << error;
    DictionaryCache second(engine); // the next check
    EXPECT_FALSE(second.holds("CAT"));
    EXPECT_TRUE(second.holds("DOG"));
    second.look_up_all({"CAT", "DOG", "COW"});
    EXPECT_FALSE(second.holds("CAT"));
    EXPECT_TRUE(second.holds("DOG"));

    // Within a check, a file found replaced when it is opened again drops what was kept.
    ASSERT_TRUE(replace_file(dir.file("SCRIVLET.DIC"), dictionary_bytes({"CAT"}), error)) << error;
    second.release();
    EXPECT_FALSE(second.holds("ZEBRA")); // nothing kept of its bucket: the file is opened, found new
    EXPECT_TRUE(second.holds("CAT"));
    EXPECT_FALSE(second.holds("DOG"));
}
} // namespace
