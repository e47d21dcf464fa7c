/*
 * Turns a source list of words into ranked text, one normal-form word a line. The first character
 * that is not blank picks the path: [ sends the source through a small JSON reader and a sort by
 * count, anything else is split into lines whose order is already the rank. Both paths yield the
 * same entries, which then pass one filter that drops what is not a whole word and keeps the first
 * of equal words. A JSON error ends the work with no text; an unsuitable word is merely skipped.
 */
#include "spell/frequency_source.h"

#include "spell/word.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace {
// In a plain list the count stays 0, as the order of the entries alone carries the rank.
struct Entry {
    std::string word;
    double count = 0;
};

// The upper-case word when the whole of it is a word in normal form; "" otherwise.
std::string whole_normal_word(std::string_view word)
{
    if (word.size() < 2 || word.size() > static_cast<std::size_t>(max_word_length))
        return {};
    if (!std::all_of(word.begin(), word.end(), is_word_character))
        return {};
    std::string normal(word);
    // Getting back a length other than the full one means that only part of the text, or none, was
    // a word, so the entry is dropped rather than shortened.
    return normalise_word(normal) == static_cast<int>(word.size()) ? normal : std::string();
}

// A reader of the few JSON forms the source uses: an array of flat objects whose values are
// strings, numbers, true, false or null.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    bool read_entries(std::vector<Entry>& entries)
    {
        if (!take('['))
            return fail("the list does not begin with [");
        if (take(']'))
            return at_end();
        // An object must follow each comma, so a trailing one, as in [{},], is an error.
        do {
            Entry entry;
            if (!read_object(entry))
                return false;
            entries.push_back(std::move(entry));
        } while (take(','));
        if (!take(']'))
            return fail("an entry is not followed by , or ]");
        return at_end();
    }
    const std::string& error() const { return error_; }

private:
    void skip_blanks()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    bool take(char c)
    {
        skip_blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // Keeps only the first reason, so the innermost failure and its byte survive when a caller
    // fails in turn. It returns false so that callers can return it directly.
    bool fail(const std::string& why)
    {
        if (error_.empty())
            error_ = why + " (at byte " + std::to_string(at_) + ")";
        return false;
    }
    bool at_end()
    {
        skip_blanks();
        return at_ == text_.size() || fail("text follows the list");
    }

    // A string; a word holding an escape is kept as "\" so that it is never taken for a word.
    bool read_string(std::string& out)
    {
        if (!take('"'))
            return fail("a string was expected");
        out.clear();
        while (at_ < text_.size() && text_[at_] != '"') {
            if (text_[at_] == '\\') {
                if (at_ + 1 >= text_.size())
                    break;
                at_ += text_[at_ + 1] == 'u' ? 6 : 2;
                out += '\\';
                continue;
            }
            out += text_[at_++];
        }
        if (at_ >= text_.size())
            return fail("a string is not closed");
        ++at_;
        return true;
    }

    bool read_value(std::string& text, double& number, bool& is_number)
    {
        skip_blanks();
        is_number = false;
        if (at_ < text_.size() && text_[at_] == '"')
            return read_string(text);
        for (const std::string_view word : {"true", "false", "null"})
            if (text_.substr(at_, word.size()) == word) {
                at_ += word.size();
                return true;
            }
        // strtod needs a terminated string, which a view does not promise; copying at most 32
        // bytes avoids duplicating the rest of the source for each number.
        const std::string rest(text_.substr(at_, 32));
        char* end = nullptr;
        number = std::strtod(rest.c_str(), &end);
        if (end == rest.c_str())
            return fail("a value was expected");
        at_ += static_cast<std::size_t>(end - rest.c_str());
        is_number = true;
        return true;
    }

    bool read_object(Entry& entry)
    {
        if (!take('{'))
            return fail("an object was expected");
        if (take('}'))
            return true;
        do {
            std::string key;
            std::string text;
            double number = 0;
            bool is_number = false;
            if (!read_string(key) || !take(':'))
                return fail("a key and : were expected");
            if (!read_value(text, number, is_number))
                return false;
            // A null or true given as the word leaves the text empty, and the filter later drops
            // the entry. Other keys are read and ignored.
            if (key == "word" && !is_number)
                entry.word = text;
            else if (key == "count" && is_number)
                entry.count = number;
        } while (take(','));
        return take('}') || fail("an object is not closed");
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string error_;
};

std::vector<Entry> plain_entries(std::string_view source)
{
    std::vector<Entry> entries;
    std::size_t start = 0;
    while (start < source.size()) {
        std::size_t end = source.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = source.size();
        // A CRLF line end yields an extra empty entry between its two characters, which the filter
        // drops as too short.
        entries.push_back({std::string(source.substr(start, end - start)), 0});
        start = end + 1;
    }
    return entries;
}
} // namespace

RankedList ranked_word_list(std::string_view source)
{
    RankedList list;
    std::vector<Entry> entries;
    const std::size_t first = source.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && source[first] == '[') {
        JsonReader reader(source);
        if (!reader.read_entries(entries)) {
            list.error = reader.error();
            return list;
        }
        // Sorting comes before duplicates are dropped, so with "the" at 50 and "The" at 90, THE
        // takes the place of the 90.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.count > b.count; });
    } else {
        entries = plain_entries(source);
    }
    std::unordered_set<std::string> seen;
    for (const Entry& entry : entries) {
        std::string word = whole_normal_word(entry.word);
        if (word.empty() || !seen.insert(word).second)
            continue;
        list.text += word;
        list.text += '\n';
        ++list.words;
    }
    list.ok = true;
    return list;
}
