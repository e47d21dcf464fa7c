#include "spell/edit_cost.h"

#include "spell/dictionary_words.h"
#include "spell/keyboard_layout.h"
#include "spell/sound_alike.h"
#include "spell/word.h"

#include <algorithm>
#include <bit>

namespace {
constexpr int transposed = 60;
constexpr int moved_two_places = 80;
constexpr int doubled = 50;
constexpr int apostrophe = 20;
constexpr int vowel_for_vowel = 60;
constexpr int vowel_left_out = 70;
constexpr int neighbouring_key = 70;

constexpr bool is_vowel(char c)
{
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

constexpr uint32_t vowels = letter_set("AEIOU");

// A character that one word has and the other lacks, at index k: a letter of a doubled pair, an
// apostrophe, or a vowel, is a cheap one to have too many or too few.
int unpaired_cost(std::string_view word, std::size_t k)
{
    const char c = word[k];
    if (c == '\'')
        return apostrophe;
    if ((k > 0 && word[k - 1] == c) || (k + 1 < word.size() && word[k + 1] == c))
        return doubled;
    if (is_vowel(c))
        return vowel_left_out;
    return cost_of_a_wrong_letter;
}

// Whether the three characters typed are those of the word with one of them moved two places:
// the first put last ("yatch" for YACHT: TCH for CHT) or the last put first.
bool moved_by_two(std::string_view typed, std::string_view word)
{
    const bool first_last = typed[0] == word[2] && typed[1] == word[0] && typed[2] == word[1];
    const bool last_first = typed[0] == word[1] && typed[1] == word[2] && typed[2] == word[0];
    return (first_last || last_first) && typed != word;
}

// What a character typed for another costs; the apostrophe is index 26.
using SubstitutionTable = std::array<std::array<int16_t, 27>, 27>;

SubstitutionTable substitution_table()
{
    SubstitutionTable table{};
    for (int a = 0; a < 27; ++a)
        for (int b = 0; b < 27; ++b) {
            const char x = a < 26 ? static_cast<char>('A' + a) : '\'';
            const char y = b < 26 ? static_cast<char>('A' + b) : '\'';
            int cost = cost_of_a_wrong_letter;
            if (x == y)
                cost = 0;
            else if (is_vowel(x) && is_vowel(y))
                cost = vowel_for_vowel;
            else if (adjacent_keys(x, y))
                cost = neighbouring_key;
            table[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = static_cast<int16_t>(cost);
        }
    return table;
}

std::size_t table_index(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<std::size_t>(c - 'A') : 26;
}

bool ends_with_at(std::string_view text, std::size_t end, std::string_view part)
{
    if (end < part.size())
        return false;
    const char* at = text.data() + end - part.size();
    for (std::size_t k = 0; k < part.size(); ++k)
        if (at[k] != part[k])
            return false;
    return true;
}

int sum_of(const std::array<int16_t, letters>& share, uint32_t set)
{
    int sum = 0;
    for (; set != 0; set &= set - 1)
        sum += share[static_cast<std::size_t>(std::countr_zero(set))];
    return sum;
}

} // namespace

EditCost::EditCost(std::string_view typed) : typed_(typed.substr(0, max_word_length))
{
    letters_ = letter_set(typed_);
    for (std::size_t i = 0; i < typed_.size(); ++i)
        extra_[i] = unpaired_cost(typed_, i);
    // A letter goes or comes by a letter put for another (60 a vowel, 70 any other at the least),
    // or by a sound-alike spelling of the typed word, whose cost its letters share.
    std::array<int, letters> away_share{};
    for (std::size_t letter = 0; letter < letters; ++letter)
        away_share[letter] = (vowels >> letter & 1u) != 0 ? vowel_for_vowel : neighbouring_key;
    std::array<int, letters> in_share = away_share;
    const auto share = [](std::array<int, letters>& shares, uint32_t set, int cost) {
        const int each = cost / std::max(1, std::popcount(set));
        for (std::size_t letter = 0; letter < letters; ++letter)
            if ((set >> letter & 1u) != 0)
                shares[letter] = std::min(shares[letter], each);
    };
    const auto note = [&](std::string_view from, std::string_view to, int cost) {
        for (std::size_t end = from.size(); end <= typed_.size(); ++end) {
            if (!ends_with_at(typed_, end, from))
                continue;
            respellings_[end].push_back({from.size(), to, cost});
            reach_back_ = std::max(reach_back_, from.size());
            share(away_share, letter_set(from) & ~letter_set(to), cost);
            share(in_share, letter_set(to) & ~letter_set(from), cost);
        }
    };
    for (const SoundAlike& pair : sound_alike_spellings()) {
        note(pair.plain, pair.other, pair.plain_for_other);
        note(pair.other, pair.plain, pair.other_for_plain);
    }
    for (std::size_t letter = 0; letter < letters; ++letter) {
        away_[letter] = static_cast<int16_t>(away_share[letter]);
        in_[letter] = static_cast<int16_t>(in_share[letter]);
    }
}

int EditCost::least_for(uint32_t word_letters) const
{
    return std::max(sum_of(away_, letters_ & ~word_letters), sum_of(in_, word_letters & ~letters_));
}

int EditCost::to(std::string_view word, int limit) const
{
    static const SubstitutionTable substitution = substitution_table();
    word = word.substr(0, max_word_length);
    const std::string_view typed = typed_;
    const std::size_t n = typed.size();
    const std::size_t m = word.size();
    // cost[i][j]: the cheapest way to turn the first i typed characters into the first j of word.
    std::array<std::array<int, max_word_length + 1>, max_word_length + 1> cost;
    std::array<int, max_word_length> missing;
    std::array<std::size_t, max_word_length> column;
    cost[0][0] = 0;
    for (std::size_t j = 1; j <= m; ++j) {
        missing[j - 1] = unpaired_cost(word, j - 1);
        column[j - 1] = table_index(word[j - 1]);
        cost[0][j] = cost[0][j - 1] + missing[j - 1];
    }
    // Once as many rows in a row as an edit can span all cost more than the limit, every way to
    // the end does.
    std::size_t rows_over_limit = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        const char t = typed[i - 1];
        const int extra = extra_[i - 1];
        const auto& row_costs = substitution[table_index(t)];
        const std::vector<Respelling>& endings = respellings_[i];
        const auto& above = cost[i - 1];
        auto& here = cost[i];
        here[0] = above[0] + extra;
        int row_least = here[0];
        for (std::size_t j = 1; j <= m; ++j) {
            int best = above[j - 1] + row_costs[column[j - 1]];
            best = std::min(best, above[j] + extra);
            best = std::min(best, here[j - 1] + missing[j - 1]);
            if (i >= 2 && j >= 2 && t == word[j - 2] && typed[i - 2] == word[j - 1] && t != word[j - 1])
                best = std::min(best, cost[i - 2][j - 2] + transposed);
            if (i >= 3 && j >= 3 && moved_by_two(typed.substr(i - 3, 3), word.substr(j - 3, 3)))
                best = std::min(best, cost[i - 3][j - 3] + moved_two_places);
            for (const Respelling& respelling : endings)
                if (respelling.wanted.back() == word[j - 1] && ends_with_at(word, j, respelling.wanted))
                    best = std::min(best, cost[i - respelling.typed_length][j - respelling.wanted.size()] +
                                              respelling.cost);
            here[j] = best;
            row_least = std::min(row_least, best);
        }
        rows_over_limit = row_least > limit ? rows_over_limit + 1 : 0;
        if (rows_over_limit >= reach_back_)
            return limit + 1;
    }
    return cost[n][m];
}

int edit_cost(std::string_view typed, std::string_view word, int limit)
{
    return EditCost(typed).to(word, limit);
}
