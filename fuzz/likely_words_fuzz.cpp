// The likely-words suggestions over any bytes: the bytes are at once a word frequency list (plain
// or JSON, as the build reads its source), the words of a dictionary and personal word file, and
// the words typed. Everything must end and stay within its buffers; the bound that lets a search
// pass a word over is never above the cost; a count stopped at a limit agrees with the full count
// whenever that is within the limit; and a pick list holds at most ten different words, each of
// the dictionary or the personal word file.
#include "spell/byte_reader.h"
#include "spell/dictionary_words.h"
#include "spell/edit_cost.h"
#include "spell/frequency_source.h"
#include "spell/likely_words.h"
#include "spell/tests/test_files.h"
#include "spell/word.h"
#include "spell/word_frequency.h"
#include "spell/word_line.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {
// The pieces of the bytes between line ends, at most 40 of them.
std::vector<std::string> lines_of(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size() && lines.size() < 40) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void check_ranked_list(const std::string& bytes)
{
    const RankedList list = ranked_word_list(bytes);
    if (!list.ok)
        return;
    WordFrequency frequency;
    frequency.load_text(list.text);
    if (frequency.size() != list.words)
        std::abort();
    uint32_t rank = 0;
    for (const std::string& line : lines_of(list.text))
        if (frequency.rank(line) != ++rank) // each once, in normal form, in the order given
            std::abort();
}

void check_costs(const std::vector<std::string>& words)
{
    for (const std::string& typed : words) {
        const EditCost edits(typed);
        for (const std::string& word : words) {
            const int full = edits.to(word, 1 << 20);
            if (edits.least_for(letter_set(word)) > full)
                std::abort();
            for (const int limit : {0, 60, 150, 250}) {
                const int stopped = edits.to(word, limit);
                if (full <= limit ? stopped != full : stopped <= limit)
                    std::abort();
            }
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    check_ranked_list(bytes);
    std::vector<std::string> words;
    for (std::string line : lines_of(bytes))
        if (normalise_word(line) >= 3)
            words.push_back(line);
    check_costs(words);

    ScratchDir dir;
    if (dir.path().empty())
        return 0;
    SpellEngine engine = engine_in(dir);
    engine.word_frequency_path = dir.file("SCRIVLET.FRQ");
    std::vector<std::string> sorted = words;
    std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) { return compare_words(a, b) < 0; });
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const std::vector<std::string> list_words(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2));
    write_bytes(engine.main_dictionary_path, dictionary_bytes(list_words));
    write_bytes(engine.user_word_path, bytes); // any bytes as the personal word file
    write_bytes(engine.word_frequency_path, bytes);
    // The words that may be offered: the dictionary's and those of the personal word file, read as
    // the door reads it.
    std::set<std::string> known(list_words.begin(), list_words.end());
    ByteReader personal(bytes);
    for (std::string line; read_word_line(personal, line) > 0;)
        if (normalise_word(line) >= 3)
            known.insert(line);
    DictionaryCache dictionary(engine);
    LikelyWords likely(engine, dictionary);
    for (const std::string& line : lines_of(bytes)) {
        PickList picks;
        picks.clear();
        likely.suggest(line, picks);
        std::set<std::string> offered;
        for (int i = 0; i < picks.count(); ++i) {
            const std::string& word = picks.slot[static_cast<std::size_t>(i)].word;
            if (!known.contains(word) || !offered.insert(word).second)
                std::abort();
        }
    }
    return 0;
}
