/*
 * Adds a word to the user word file by building the whole new content in memory and replacing the
 * file with it. The word is first normalised and checked without the lock. Once the lock is held
 * the file is read again, and that second reading decides whether the word is still missing.
 */
#include "spell/user_word_file.h"

#include "spell/replace_lock.h"
#include "spell/word.h"
#include "spell/word_check.h"
#include "spell/word_line.h"

#include <algorithm>
#include <cstring>

std::vector<std::string> read_user_words(ByteReader& input)
{
    std::vector<std::string> lines;
    std::string line;
    while (read_word_line(input, line) > 0)
        lines.push_back(line);
    const auto before = [](const std::string& a, const std::string& b) { return compare_words(a, b) < 0; };
    // The strict comparison lets equal neighbours pass as sorted, so repeats in an ordered file
    // stay; sorting brings equal lines together, which unique needs.
    if (!std::is_sorted(lines.begin(), lines.end(), before)) {
        std::sort(lines.begin(), lines.end(), before);
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    }
    return lines;
}

UserWordCopy copy_with_word(ByteReader& input, const std::string& word)
{
    UserWordCopy copy;
    bool placed = false;
    for (const std::string& line : read_user_words(input)) {
        const int order = compare_words(line, word);
        if (order == 0)
            copy.already_present = true;
        // With BAT and DOG in the file, CAT goes in before DOG. A word already there is still put
        // in again, so content is of use only while already_present is false.
        if (order > 0 && !placed) {
            copy.content += word + '\n';
            placed = true;
        }
        copy.content += line + '\n';
    }
    if (!placed)
        copy.content += word + '\n';
    return copy;
}

namespace {
UserWordAdd failure(std::string reason)
{
    return {AddResult::failed, std::move(reason)};
}
} // namespace

UserWordAdd add_user_word(const SpellEngine& engine, std::string& word)
{
    normalise_word(word);
    if (check_word(engine, word).correct)
        return {AddResult::known, {}};
    if (engine.user_word_path.empty())
        return failure("no user word file: the caller's user number is unknown");
    const std::string path = resolve_name(engine.user_word_path);
    std::string error;
    ReplaceLock lock = ReplaceLock::acquire(path, engine_sleeper(engine), error);
    if (!lock.valid())
        return failure(path + ": " + error);
    ByteReader input(lock.fd());
    const UserWordCopy copy = copy_with_word(input, word);
    // A read error ends the lines just as the end of the file does; without this test a shortened
    // copy could replace the file.
    if (input.failed())
        return failure(path + ": " + std::strerror(input.error()));
    if (copy.already_present) // another node added it a moment ago
        return {AddResult::known, {}};
    if (!replace_file_by_rename(path, copy.content, error)) {
        lock.remove_created(path);
        return failure(error);
    }
    return {AddResult::added, {}};
}
