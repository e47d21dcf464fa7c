#include "spell/word_frequency.h"

#include "spell/word.h"
#include "spell/word_line.h"

#include <bit>

namespace {
// A list is read only this far: far more than any language's words, and it bounds the memory.
constexpr long largest_list = 16L * 1024 * 1024;

uint32_t hash_of(std::string_view word)
{
    uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : word) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

bool ends_line(char c)
{
    return c == '\n' || c == '\r' || c == '\0';
}
} // namespace

bool WordFrequency::load(const std::string& path, const Sleeper& sleep)
{
    std::string bytes;
    if (!read_file(path, FileAccess::read_binary, sleep, bytes, largest_list)) {
        load_text({});
        return false;
    }
    load_text(bytes);
    return true;
}

uint64_t* WordFrequency::slot_for(std::string_view wanted, uint32_t hash)
{
    const std::size_t mask = table_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        uint64_t& entry = table_[at];
        if (entry == 0 || (static_cast<uint32_t>(entry >> 32) == hash && words_.word(static_cast<uint32_t>(entry) - 1) == wanted))
            return &entry;
    }
}

void WordFrequency::load_text(std::string_view bytes)
{
    words_.clear();
    // Lines as read_word_line reads them (CR, LF and NUL end a line, the blanks around a word are
    // none of it, empty ones are passed over, only the first 79 characters count), each taken in
    // normal form.
    char normal[max_word_length];
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = at;
        while (end < bytes.size() && !ends_line(bytes[end]))
            ++end;
        std::string_view line = trim_word_line(bytes.substr(at, end - at));
        line = line.substr(0, std::min<std::size_t>(line.size(), max_word_line_length));
        at = end + 1;
        const int length = normal_form(line, normal);
        if (length < 2)
            continue;
        words_.add({normal, static_cast<std::size_t>(length)});
    }
    // At most half full, so that a search meets a free entry soon.
    table_.assign(std::bit_ceil(2 * std::size_t{words_.size()} + 2), 0);
    for (uint32_t index = 0; index < words_.size(); ++index) {
        const std::string_view listed = words_.word(index);
        const uint32_t hash = hash_of(listed);
        uint64_t* slot = slot_for(listed, hash);
        if (*slot == 0) // a word listed before keeps its first rank
            *slot = static_cast<uint64_t>(hash) << 32 | (index + 1);
    }
}

uint32_t WordFrequency::rank(std::string_view wanted) const
{
    if (words_.size() == 0)
        return unranked;
    const uint32_t hash = hash_of(wanted);
    const std::size_t mask = table_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const uint64_t entry = table_[at];
        if (entry == 0)
            return unranked;
        if (static_cast<uint32_t>(entry >> 32) == hash && words_.word(static_cast<uint32_t>(entry) - 1) == wanted)
            return static_cast<uint32_t>(entry);
    }
}
