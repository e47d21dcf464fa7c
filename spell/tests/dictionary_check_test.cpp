/*
 * Holds dictionary_damage to its exact wording: an empty string for a sound dictionary, and
 * otherwise a message naming the bucket or the code position at fault. The bytes come either from
 * dictionary_bytes, with the header or the length then changed, or from dictionary_of, which puts
 * chosen codes under a chosen header. damage_of writes them to a scratch file and opens that as a
 * dictionary, so each case goes through the file reading too.
 */
#include "spell/dictionary_check.h"

#include "spell/code_table.h"
#include "spell/tests/test_files.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The characters alone: dictionary_of adds the end code to each record itself.
std::vector<int> codes_of(const std::string& record)
{
    std::vector<int> codes;
    for (char c : record)
        codes.push_back(code_of_char(c));
    return codes;
}

// A dictionary file of records written code by code under a header, so that a test can hold
// any stream against any header.
std::string dictionary_of(const DictionaryHeader& header, const std::vector<std::vector<int>>& records)
{
    // The header's room is laid down first, so that the codes follow it and encode_header can fill
    // it in place at the end.
    std::string bytes(dictionary_header_size, '\0');
    CodeWriter writer(bytes);
    for (const std::vector<int>& record : records) {
        for (int code : record)
            writer.write_code(code);
        writer.write_code(end_of_record_code);
    }
    writer.finish();
    encode_header(header, bytes);
    return bytes;
}

// Empty when the check finds nothing wrong. The dictionary is declared after dir and so is
// destroyed before it.
std::string damage_of(const std::string& bytes)
{
    const ScratchDir dir;
    write_bytes(dir.file("SCRIVLET.DIC"), bytes);
    DictionaryFile dictionary(engine_in(dir), MissingDictionary::leave_absent);
    return dictionary_damage(dictionary);
}

std::size_t bucket(const char* letters) { return static_cast<std::size_t>(bucket_of(letters)); }

TEST(DictionaryCheck, WholeDictionariesPass)
{
    const std::string words = dictionary_bytes({"CAT", "CATS", "COW", "DON'T", "DOUBLE", "ZOO"});
    EXPECT_EQ(damage_of(std::string(dictionary_header_size, '\0')), "");
    EXPECT_EQ(damage_of(words), "");
    EXPECT_EQ(damage_of(words + std::string(3, '\0')), "") << "zero bits after the last code";
}

TEST(DictionaryCheck, EachDamageIsNamed)
{
    const std::string whole = dictionary_bytes({"CAT", "CATS", "COW"});
    const DictionaryHeader good = decode_header(whole);
    const auto with_header = [&whole](const DictionaryHeader& header) {
        std::string bytes = whole;
        encode_header(header, bytes);
        return bytes;
    };
    DictionaryHeader falling = good;
    falling.bucket_total[bucket("ZZ")] = 1;
    DictionaryHeader negative_start = good;
    negative_start.bucket_start[bucket("AA")] = -5;
    DictionaryHeader counted_more = good;
    // Totals run on from bucket to bucket, so a bucket's count is its total less the one before.
    // Raising every total from CO on changes CO's count alone: 3 - 2 = 1 becomes 4 - 2 = 2.
    for (std::size_t b = bucket("CO"); b < bucket_count; ++b)
        ++counted_more.bucket_total[b];
    DictionaryHeader counted_less = good;
    for (std::size_t b = bucket("CA"); b < bucket("CO"); ++b)
        --counted_less.bucket_total[b];
    DictionaryHeader wrong_start = good;
    // CAT and its end take codes 0 to 3, and CATS in shared-prefix form (prefix, count, S, end)
    // takes 4 to 7, so COW begins at 8.
    wrong_start.bucket_start[bucket("CO")] = 7;
    // Made for none of the streams put under it below. The messages expected there still name the
    // record at fault, so a fault in the stream has to be reported ahead of counts that disagree.
    const DictionaryHeader none;
    // The fixed seed gives the same noise on every run; which damage is met first in it is left
    // open.
    std::mt19937 random(11);
    std::string noise(1 << 20, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random());

    const struct {
        const char* name;
        std::string bytes;
        std::string damage;
    } cases[] = {
        {"a cut header", whole.substr(0, 100), "the file is shorter than the 5408 bytes of its header"},
        {"falling totals", with_header(falling), "the header's word totals fall at bucket ZZ"},
        {"a negative start", with_header(negative_start), "the header gives bucket AA a negative start"},
        {"more counted", with_header(counted_more), "bucket CO holds 1 word where the header counts 2"},
        {"fewer counted", with_header(counted_less), "bucket CA holds 2 words where the header counts 1"},
        {"a wrong start", with_header(wrong_start), "bucket CO begins at code 8 where the header says 7"},
        {"a cut stream", whole.substr(0, whole.size() - 2), "the code stream ends inside the record at code 8"},
        {"a foreign character", dictionary_of(none, {{2, 40, 19}}),
         "the record at code 0 holds a character no word has"},
        {"words out of order", dictionary_of(none, {codes_of("COW"), codes_of("CAT")}),
         "the record at code 4 (CAT) does not sort after COW"},
        {"a short word", dictionary_of(none, {codes_of("AB")}),
         "the record at code 0 is no word of three to 30 letters"},
        {"a long record", dictionary_of(none, {codes_of(std::string(40, 'Q'))}),
         "the record at code 0 is longer than any word"},
        {"a bucket begun in shared-prefix form", dictionary_of(none, {codes_of("CAT"), codes_of("#ADOG")}),
         "bucket DO begins with a shared-prefix record"},
        {"a count beyond the word before", dictionary_of(none, {codes_of("CAT"), codes_of("#JS")}),
         "the record at code 4 shares more characters than the word before it has"},
        {"a count no writer makes", dictionary_of(none, {codes_of("CAT"), {prefix_code, 40, 18}}),
         "the record at code 4 has a shared-prefix count no writer makes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(damage_of(c.bytes), c.damage) << c.name;
    EXPECT_NE(damage_of(noise), "") << "a random file";
}

} // namespace
