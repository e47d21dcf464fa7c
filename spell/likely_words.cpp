#include "spell/likely_words.h"

#include "spell/byte_reader.h"
#include "spell/edit_cost.h"
#include "spell/sound_key.h"
#include "spell/word.h"
#include "spell/word_check.h"
#include "spell/word_line.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace {
// A step of the ranking for each doubling of a word's frequency rank: the commonest words of a
// list stand about one slip (a letter wrong) ahead of words ranked some five thousand times lower.
constexpr int step_per_doubling = 8;

// The words ranked this high are filed in the sound key index under the keys one and two
// characters shorter too: a caller who leaves two letters out ("rember", "probly") most likely
// means a common word.
constexpr uint32_t deeply_filed_ranks = 8192;

// How dear the edits may be: two slips, or a few more in a long word.
int cost_limit(std::size_t typed_length)
{
    return typed_length <= 7 ? 2 * cost_of_a_wrong_letter : 5 * cost_of_a_wrong_letter / 2;
}

// How many characters longer or shorter than the typed word a word may be.
constexpr std::size_t length_reach = 3;

bool within_length(std::size_t typed, std::size_t word)
{
    return word + length_reach >= typed && word <= typed + length_reach;
}

struct Candidate {
    std::string word;
    int cost = 0;
    int standing = 0;
};

bool likelier(int standing, int cost, std::string_view word, const Candidate& than)
{
    if (standing != than.standing)
        return standing < than.standing;
    if (cost != than.cost)
        return cost < than.cost;
    return compare_words(word, than.word) < 0;
}

// The best candidates met so far, likeliest first; as many as the pick list has slots. A word
// offered twice (a personal word the dictionary holds too) is kept once.
class Leaders {
public:
    void offer(std::string_view word, int cost, int standing)
    {
        if (full() && !likelier(standing, cost, word, best_.back()))
            return;
        if (std::any_of(best_.begin(), best_.end(), [word](const Candidate& held) { return held.word == word; }))
            return;
        const auto at = std::find_if(best_.begin(), best_.end(), [&](const Candidate& held) {
            return likelier(standing, cost, word, held);
        });
        best_.insert(at, Candidate{std::string(word), cost, standing});
        if (best_.size() > PickList::slots)
            best_.pop_back();
    }
    // The standing a word must not pass to enter.
    int entry_standing() const { return full() ? best_.back().standing : INT_MAX; }
    const std::vector<Candidate>& best() const { return best_; }

private:
    bool full() const { return best_.size() == PickList::slots; }

    std::vector<Candidate> best_;
};

// The personal word file's words, in normal form; none when it cannot be read.
std::vector<std::string> personal_words(const SpellEngine& engine)
{
    std::vector<std::string> words;
    const FileHandle file = open_shared(engine.user_word_path, FileAccess::read_binary, engine_sleeper(engine));
    if (!file.valid())
        return words;
    ByteReader input(file.fd());
    std::string line;
    while (read_word_line(input, line) > 0)
        if (normalise_word(line) >= 3)
            words.push_back(line);
    return words;
}
} // namespace

int LikelyWords::standing(int cost, uint32_t rank) const
{
    // Rank r stands a step behind rank r / 2; the unranked as rank size() + 1 would, and a step
    // more.
    const bool ranked = rank != WordFrequency::unranked;
    const uint32_t place = ranked ? rank : frequency_.size() + 1;
    return cost + step_per_doubling * (std::bit_width(place) - 1 + (ranked ? 0 : 1));
}

uint32_t LikelyWords::rank_of(std::string_view word) const
{
    const uint32_t rank = frequency_.rank(word);
    const std::size_t apostrophe = word.find('\'');
    if (rank != WordFrequency::unranked || apostrophe == std::string_view::npos)
        return rank;
    return frequency_.rank(word.substr(0, apostrophe));
}

void LikelyWords::prepare()
{
    prepared_ = true;
    if (!engine_.word_frequency_path.empty())
        frequency_.load(engine_.word_frequency_path, engine_sleeper(engine_));
    std::string bucket = "AA";
    for (char first = 'A'; first <= 'Z'; ++first) {
        for (char second = 'A'; second <= 'Z'; ++second) {
            bucket[0] = first;
            bucket[1] = second;
            dictionary_.for_each_in_bucket(bucket, [this](std::string_view word) { words_.add(word, rank_of(word)); });
        }
        engine_sleeper(engine_)(0); // the door's kit keeps watching the line meanwhile
    }
    index_.reserve(words_.size());
    for (uint32_t number = 0; number < words_.size(); ++number)
        index_.add(sound_key(words_.word(number)), number, words_.rank(number) <= deeply_filed_ranks);
    index_.finish();
    weighed_.assign(words_.size(), 0);
}

void LikelyWords::suggest(std::string word, PickList& list)
{
    for (PickSlot& entry : list.slot)
        entry.score = 0;
    if (normalise_word(word) < 3 || check_word(engine_, dictionary_, word).correct)
        return;
    if (!prepared_)
        prepare();
    ++suggestions_;
    const EditCost edits(word);
    const int limit = cost_limit(word.size());
    Leaders leaders;
    const auto weigh = [&](std::string_view candidate, uint32_t rank, uint32_t held) {
        if (!within_length(word.size(), candidate.size()))
            return;
        // The dearest cost with which the word could still enter.
        const int entry = leaders.entry_standing();
        const int within = entry == INT_MAX ? limit : std::min(limit, entry - standing(0, rank));
        if (within < 0 || edits.least_for(held) > within)
            return;
        const int cost = edits.to(candidate, within);
        if (cost <= within)
            leaders.offer(candidate, cost, standing(cost, rank));
    };
    index_.for_each_near(sound_key(word), [&](uint32_t number) {
        if (weighed_[number] == suggestions_)
            return;
        weighed_[number] = suggestions_;
        weigh(words_.word(number), words_.rank(number), words_.letters(number));
    });
    for (const std::string& candidate : personal_words(engine_))
        weigh(candidate, rank_of(candidate), letter_set(candidate));
    const std::vector<Candidate>& best = leaders.best();
    for (std::size_t i = 0; i < best.size(); ++i) {
        list.slot[i].word = best[i].word;
        list.slot[i].score = static_cast<int16_t>(PickList::slots - static_cast<int>(i));
    }
}
