/*
 * Judges a word in stages: normal form, the length rule, the main dictionary, then the user word
 * file, going on only while the word is not yet found correct. One check_word opens the files for
 * a single word, the other asks a DictionaryCache; both leave the caller's word in normal form.
 */
#include "spell/word_check.h"

#include "spell/word_line.h"
#include "spell/word_record.h"

BucketSearch search_bucket(DictionaryFile& dictionary, const std::string& word)
{
    BucketSearch search;
    // The word must be in normal form: bucket_of gives -1 for one that does not begin with two
    // upper-case letters.
    const int64_t count = dictionary.seek_bucket(bucket_of(word));
    WordReader reader(dictionary.codes());
    for (int64_t i = 0; i < count && reader.next(); ++i) {
        ++search.records_read;
        // Looking for CAT among CAB, CAR and CUT stops at CUT with records_read at 3, as no later
        // record in word order can match.
        const int order = compare_words(word, reader.word());
        if (order == 0)
            search.found = true;
        if (order <= 0)
            break;
    }
    return search;
}

bool user_word_file_holds(const SpellEngine& engine, const std::string& word)
{
    if (engine.user_word_path.empty())
        return false;
    const FileHandle file =
        open_shared(engine.user_word_path, FileAccess::read_binary, engine_sleeper(engine));
    if (!file.valid())
        return false;
    ByteReader input(file.fd());
    return user_words_hold(input, word);
}

bool user_words_hold(ByteReader& input, const std::string& word)
{
    std::string line;
    while (read_word_line(input, line) > 0)
        if (compare_words(line, word) == 0)
            return true;
    return false;
}

WordCheck check_word(const SpellEngine& engine, std::string& word)
{
    WordCheck check;
    if (normalise_word(word) < 3) {
        check.correct = true;
        return check;
    }
    {
        // The block ends the dictionary object's life before the user word file is opened.
        DictionaryFile dictionary(engine, MissingDictionary::create_empty);
        check.dictionary_available = dictionary.status() == DictionaryStatus::available;
        if (search_bucket(dictionary, word).found) {
            check.correct = true;
            return check;
        }
    }
    check.correct = user_word_file_holds(engine, word);
    return check;
}

WordCheck check_word(const SpellEngine&, DictionaryCache& dictionary, std::string& word)
{
    WordCheck check;
    if (normalise_word(word) < 3) {
        check.correct = true;
        return check;
    }
    check.dictionary_available = dictionary.available();
    check.correct = dictionary.holds(word) || dictionary.user_words().holds(word);
    return check;
}
