#pragma once
// Test helpers shared by the engine's and the importer's tests: a scratch directory removed
// afterwards, whole-file reads and writes, and dictionaries built from word lists.

#include "spell/dictionary_file.h"
#include "spell/dictionary_merge.h"
#include "spell/word_record.h"
#include "spell/spell_engine.h"
#include "spell/suggestions.h"
#include "spell/word.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

class ScratchDir {
public:
    ScratchDir()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                              "/scriv-spell-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr)
            path_ = pattern + "/";
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; } // ends with "/"
    std::string file(const std::string& name) const { return path_ + name; }

    // The names in the directory, sorted.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    std::string path_;
};

inline void write_bytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

inline unsigned file_mode(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<unsigned>(info.st_mode & 07777) : 0u;
}

// Words handed to a merge one after the other.
class VectorSource : public WordSource {
public:
    explicit VectorSource(std::vector<std::string> words) : words_(std::move(words)) {}
    bool next(std::string& word) override
    {
        if (position_ >= words_.size())
            return false;
        word = words_[position_++];
        return true;
    }

private:
    std::vector<std::string> words_;
    std::size_t position_ = 0;
};

// The bytes of a dictionary holding the words (which must be in normal form and word order).
inline std::string dictionary_bytes(const std::vector<std::string>& words)
{
    VectorSource list(words);
    VectorSource none({});
    return merge_words(list, none).bytes;
}

// The bytes of a dictionary holding the words (in normal form, in any order).
inline std::string dictionary_of_words(std::vector<std::string> words)
{
    std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) { return compare_words(a, b) < 0; });
    return dictionary_bytes(words);
}

// The words of a pick list's used slots, slot 1 first.
inline std::vector<std::string> pick_list_words(const PickList& list)
{
    std::vector<std::string> words;
    for (int i = 0; i < list.count(); ++i)
        words.push_back(list.slot[static_cast<std::size_t>(i)].word);
    return words;
}

// An engine on SCRIVLET.DIC and the user word file 12.DIC of a scratch directory.
inline SpellEngine engine_in(const ScratchDir& dir)
{
    SpellEngine engine;
    engine.main_dictionary_path = dir.file("SCRIVLET.DIC");
    engine.user_word_path = dir.file("12.DIC");
    return engine;
}

// Every word of a code stream from where the reader stands to its end.
inline std::vector<std::string> words_from(CodeReader& codes)
{
    std::vector<std::string> words;
    WordReader reader(codes);
    while (reader.next())
        words.push_back(std::string(reader.word()));
    return words;
}

// Every word of a dictionary held in memory.
inline std::vector<std::string> words_of_bytes(const std::string& bytes)
{
    ByteReader input(bytes);
    CodeReader codes(input, dictionary_header_size);
    codes.seek_code(0);
    return words_from(codes);
}

// Every word of a dictionary file.
inline std::vector<std::string> words_in_file(const std::string& path)
{
    SpellEngine engine;
    engine.main_dictionary_path = path;
    DictionaryFile dictionary(engine, MissingDictionary::leave_absent);
    return words_from(dictionary.codes());
}
