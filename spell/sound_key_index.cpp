#include "spell/sound_key_index.h"

#include <array>

namespace {
// Keys are hashed as polynomials in an odd base (modulo 2^32), so that the hash of a key with one
// slip in it is made from the sums of the parts before and after the slip; the sum is then mixed
// so that its top bits, which choose the group, depend on every character.
constexpr uint32_t base = 0x01000193u;

// The characters a key is made of: the consonants sound_key keeps and the vowel mark.
constexpr std::string_view key_characters = "*BDFGHJKLMNPRSTVWX";

uint32_t mixed(uint32_t sum, std::size_t length)
{
    uint32_t hash = sum ^ static_cast<uint32_t>(length) * 0x9E3779B9u;
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    hash *= 0xC2B2AE35u;
    hash ^= hash >> 16;
    return hash;
}

uint32_t code(char c)
{
    return static_cast<unsigned char>(c);
}

uint32_t polynomial(std::string_view text)
{
    uint32_t sum = 0;
    for (const char c : text)
        sum = sum * base + code(c);
    return sum;
}

// The polynomial sums of a key's parts: before[i] of its first i characters, after[i] of the
// characters from i on, each character at the power it has in the whole key.
struct KeySums {
    explicit KeySums(std::string_view key) : length(key.size())
    {
        power[0] = 1;
        before[0] = 0;
        for (std::size_t i = 0; i < length; ++i) {
            before[i + 1] = before[i] * base + code(key[i]);
            power[i + 1] = power[i] * base;
        }
        after[length] = 0;
        for (std::size_t i = length; i-- > 0;)
            after[i] = after[i + 1] + code(key[i]) * power[length - 1 - i];
    }

    std::size_t length;
    // Only the first length + 1 (+ 2 for the powers) are set.
    std::array<uint32_t, SoundKeyIndex::longest_key + 2> power;
    std::array<uint32_t, SoundKeyIndex::longest_key + 1> before;
    std::array<uint32_t, SoundKeyIndex::longest_key + 1> after;
};
} // namespace

void SoundKeyIndex::keys_within_one_slip(std::string_view key, std::vector<uint32_t>& hashes)
{
    key = key.substr(0, longest_key);
    const KeySums sums(key);
    const std::size_t n = sums.length;
    const auto& power = sums.power;
    const auto& before = sums.before;
    const auto& after = sums.after;
    hashes.reserve(1 + 4 * n + (2 * n + 1) * key_characters.size());
    hashes.push_back(mixed(before[n], n));
    for (std::size_t i = 0; i < n; ++i) {
        // Character i left out; put for another; swapped with the next one.
        hashes.push_back(mixed(before[i] * power[n - 1 - i] + after[i + 1], n - 1));
        for (const char c : key_characters)
            if (c != key[i])
                hashes.push_back(mixed(before[i] * power[n - i] + code(c) * power[n - 1 - i] + after[i + 1], n));
        if (i + 1 < n && key[i] != key[i + 1])
            hashes.push_back(mixed(before[i] * power[n - i] + code(key[i + 1]) * power[n - 1 - i] +
                                       code(key[i]) * power[n - 2 - i] + after[i + 2],
                                   n));
        // Character i moved two places on, or character i + 2 moved two places back.
        if (i + 2 < n) {
            const auto three = [&](char a, char b, char c) {
                return mixed(before[i] * power[n - i] + code(a) * power[n - 1 - i] + code(b) * power[n - 2 - i] +
                                 code(c) * power[n - 3 - i] + after[i + 3],
                             n);
            };
            hashes.push_back(three(key[i + 1], key[i + 2], key[i]));
            hashes.push_back(three(key[i + 2], key[i], key[i + 1]));
        }
    }
    // A character put in before character i (or at the end).
    for (std::size_t i = 0; i <= n; ++i)
        for (const char c : key_characters)
            hashes.push_back(mixed((before[i] * base + code(c)) * power[n - i] + after[i], n + 1));
}

void SoundKeyIndex::add(std::string_view key, uint32_t word, bool deep)
{
    key = key.substr(0, longest_key);
    const auto file = [&](uint32_t hash) { entries_.push_back(static_cast<uint64_t>(hash) << 32 | word); };
    if (!deep) {
        file(mixed(polynomial(key), key.size()));
        return;
    }
    const KeySums sums(key);
    const std::size_t n = sums.length;
    file(mixed(sums.before[n], n));
    // A key holds no character twice in a row, so each character left out gives another key.
    for (std::size_t i = 0; i < n; ++i)
        file(mixed(sums.before[i] * sums.power[n - 1 - i] + sums.after[i + 1], n - 1));
    // Two characters left out, i and j after it: two ways may give the same key, which is then
    // filed twice.
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            file(mixed((sums.before[i] * sums.power[j - i - 1] + (sums.before[j] - sums.before[i + 1] * sums.power[j - i - 1])) *
                               sums.power[n - 1 - j] +
                           sums.after[j + 1],
                       n - 2));
}

void SoundKeyIndex::reserve(std::size_t words)
{
    entries_.reserve(words + words / 4);
}

void SoundKeyIndex::finish()
{
    // A counting sort by the top 16 bits of the hash: a lookup reads one group.
    constexpr std::size_t groups = 1u << 16;
    first_.assign(groups + 1, 0);
    for (const uint64_t entry : entries_)
        ++first_[(entry >> 48) + 1];
    for (std::size_t group = 0; group < groups; ++group)
        first_[group + 1] += first_[group];
    std::vector<uint64_t> sorted(entries_.size());
    std::vector<uint32_t> next(first_.begin(), first_.end() - 1);
    for (const uint64_t entry : entries_)
        sorted[next[entry >> 48]++] = entry;
    entries_ = std::move(sorted);
}
