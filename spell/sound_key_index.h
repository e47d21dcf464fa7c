#pragma once
// The words of a dictionary filed by sound key (sound_key) for the suggestions. Every word is
// filed under its key; a word the caller is likely to mean (a common one) also under every key
// that one or two characters left out of its key give. A typed word is looked up under every key
// within one slip of its own (the key itself, a character left out, put in, put for another, two
// characters the wrong way round, or one moved two places): so the words found are those whose
// key is within one slip of the typed word's key, and the common words also those within three
// where two of them leave a character out ("rember" for REMEMBER, "tonite" for TONIGHT). The edits
// are then counted on the words themselves (EditCost).
//
// Keys are filed by a 32-bit hash: words of another key that shares the hash are found too, which
// costs only their count.

#include <cstdint>
#include <string_view>
#include <vector>

class SoundKeyIndex {
public:
    // Files word number `word` under its key, and, when `deep`, under the keys one and two
    // characters shorter too.
    void add(std::string_view key, uint32_t word, bool deep);
    // Makes room for about this many words, few of them filed deep.
    void reserve(std::size_t words);
    // Sorts what was filed; nothing is found before.
    void finish();

    // Visits the number of every word filed under a key within one slip of this one; a word may
    // be visited more than once.
    template <class Visit>
    void for_each_near(std::string_view key, Visit&& visit) const
    {
        std::vector<uint32_t> hashes;
        keys_within_one_slip(key, hashes);
        for (const uint32_t hash : hashes) {
            const std::size_t group = hash >> 16;
            for (uint32_t at = first_[group]; at < first_[group + 1]; ++at)
                if (static_cast<uint32_t>(entries_[at] >> 32) == hash)
                    visit(static_cast<uint32_t>(entries_[at]));
        }
    }

    // Keys are counted by their first 64 characters (a word's key is rarely longer than the word).
    static constexpr std::size_t longest_key = 64;

private:
    // The hashes of the keys within one slip of key (some of them may come twice).
    static void keys_within_one_slip(std::string_view key, std::vector<uint32_t>& hashes);

    std::vector<uint64_t> entries_; // hash << 32 | word, grouped by the top 16 bits of the hash
    std::vector<uint32_t> first_;   // where each group of the top 16 bits begins; one past the end
};
