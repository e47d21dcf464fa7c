// Spelling, side by side on the same machine and the same text, in one run:
//  - the spell check of a 500-line, 4,000-word message, every word looked up as the Ctrl-K walk
//    looks it up (without the screen), against `aspell list` and `hunspell -l` on the same text,
//    each run as a whole process. Goal: under a quarter of the time of `aspell list`, the two
//    taking turns so that both meet the machine as it is. The bucket scan without the check's
//    cache is shown beside it.
//  - suggestions for 100 misspellings, beside `aspell -a` and `hunspell -a` on the same words;
//  - the word meant among the suggestions for the common misspellings of the tests (more than 200
//    that people really make): how often it comes first and among the first ten, and the time for
//    the whole set, for -SMARTSPELL, the default pick list, `aspell -a` and `hunspell -a` (goal:
//    at least aspell's rates in less time);
//  - lexload importing the full American list into an empty dictionary, against `sort -u` of the
//    same list (goal: within 2 times) and `aspell create master` (goal: at least 3 times faster);
//    and lexload merging 1,000 words into the full dictionary, beside `sort -u` of both lists;
//  - the dictionary's size in bytes per word beside the plain list and the list compressed by gzip.
// Every figure is the median of several runs. A program that is not installed is named and its
// comparison left out. With SPELL_BENCH_KEEP set, the files measured are kept and named.

#include "door/spellcheck/skip_list.h"
#include "door/spellcheck/word_walker.h"
#include "importer/plain_word_list.h"
#include "spell/dictionary_cache.h"
#include "spell/suggester.h"
#include "spell/suggestions.h"
#include "spell/tests/common_misspellings.h"
#include "spell/word.h"
#include "spell/word_check.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string read_file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void write_file_bytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Runs a function several times (after one run to warm the caches); the median in seconds.
double time_median(int runs, const std::function<void()>& prepare, const std::function<void()>& run)
{
    std::vector<double> seconds;
    for (int i = 0; i <= runs; ++i) {
        if (prepare)
            prepare();
        const auto start = Clock::now();
        run();
        const std::chrono::duration<double> took = Clock::now() - start;
        if (i > 0)
            seconds.push_back(took.count());
    }
    return median(seconds);
}

// The full path of a program found on PATH, or "".
std::string find_program(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

struct Process {
    std::vector<std::string> argv;
    std::string input = "/dev/null";  // standard input
    std::string output = "/dev/null"; // standard output
};

// Runs a whole process and waits for it; its exit status (-1 when it could not be started).
int run_process(const Process& process)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, process.input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, process.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& arg : process.argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A small deterministic generator, so that every run measures the same text.
struct Random {
    uint64_t state = 0x2545F4914F6CDD1DULL;
    uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<uint32_t>(state >> 11);
    }
    size_t below(size_t n) { return next() % n; }
};

const char* const prose =
    "The sysop of our board asked everyone to keep their messages short and to the point, because "
    "the callers on slow lines pay for every minute they spend reading long replies. I think that "
    "is fair, but there are times when a longer answer is the only way to explain a problem "
    "properly. Last week somebody posted a question about setting up a new door program, and the "
    "replies that helped most were the ones that walked through each step with care. When you "
    "write a reply, quote only the lines you answer, check your spelling before you save, and "
    "remember that other people will read it long after the thread has gone quiet. Thanks to "
    "everybody who has been sharing files and tips here over the winter months.";

// The non-empty pieces of a text between separators.
std::vector<std::string> pieces_of(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// A misspelling that keeps the word's bucket and last two letters: two letters in the middle
// swapped.
std::string misspell(std::string word)
{
    if (word.size() >= 6)
        std::swap(word[2], word[3]);
    return word;
}

// 500 lines of 8 words: mostly everyday prose, every fourth word taken at random from the word
// list (so that the lookups reach most buckets), and one word in 50 misspelled.
std::string message_text(const std::vector<std::string>& list_words)
{
    const std::vector<std::string> everyday = pieces_of(prose, ' ');
    Random random;
    std::string text;
    size_t next_prose = 0;
    int count = 0;
    for (int line = 0; line < 500; ++line) {
        for (int w = 0; w < 8; ++w, ++count) {
            std::string word = count % 4 == 3 ? list_words[random.below(list_words.size())]
                                              : everyday[next_prose++ % everyday.size()];
            if (count % 50 == 49)
                word = misspell(word);
            text += (w == 0 ? "" : " ") + word;
        }
        text += "\n";
    }
    return text;
}

// The walk of the spell check over the whole text: every word that is not skipped is looked up,
// and the search goes on after each misspelled word as after "Skip". Returns the positions found.
std::vector<uint32_t> walk(std::string_view text, const std::function<bool(std::string&)>& correct,
                           const std::function<void()>& after_stop)
{
    const std::vector<std::string> skip_list;
    const WordPasses passes = [&](std::string_view word) {
        if (skip_list_holds(skip_list, word))
            return true;
        std::string copy(word);
        return correct(copy);
    };
    std::vector<uint32_t> found;
    uint32_t at = 0;
    while (const std::optional<uint32_t> position = find_next_misspelled(text, at, passes)) {
        found.push_back(*position);
        at = *position + static_cast<uint32_t>(word_at(text, *position).size());
        after_stop();
    }
    after_stop();
    return found;
}

void print_row(const char* what, double seconds, const std::string& note = {})
{
    std::printf("  %-44s %10.3f ms  %s\n", what, seconds * 1000, note.c_str());
}

// "0.42x of it", and the goal with whether it is met.
std::string ratio_note(double ours, double theirs, const char* goal_text = nullptr, bool met = false)
{
    char note[160];
    const double ratio = theirs > 0 ? ours / theirs : 0;
    if (goal_text == nullptr)
        std::snprintf(note, sizeof note, "%.2fx of it", ratio);
    else
        std::snprintf(note, sizeof note, "%.2fx of it (%s: %s)", ratio, goal_text, met ? "met" : "NOT met");
    return note;
}

struct Tools {
    std::string aspell = find_program("aspell");
    std::string hunspell = find_program("hunspell");
    std::string sort = find_program("sort");
    std::string gzip = find_program("gzip");
    std::string env = find_program("env");
};

void say_missing(const std::string& path, const char* name, const char* package)
{
    if (path.empty())
        std::printf("  (%s is not installed: its comparison is left out; apt-get install %s)\n", name, package);
}

struct Setup {
    std::string dir;
    std::string plain_list;      // the ASCII lines of the word list, as lexload is given them
    std::string dictionary_dir;  // the full dictionary built from it
    std::vector<std::string> list_words;
    int64_t dictionary_words = 0;
};

int lexload(const std::string& list, const std::string& directory, bool sort)
{
    Process process;
    process.argv = {LEXLOAD_PATH};
    if (sort)
        process.argv.push_back("--sort");
    process.argv.push_back(list);
    process.argv.push_back(directory);
    return run_process(process);
}

void empty_dictionary(const std::string& directory)
{
    write_file_bytes(directory + "/SCRIVLET.DIC", std::string(5408, '\0'));
}

void bench_import(const Setup& setup, const Tools& tools)
{
    std::printf("\nlexload (whole processes; the list is copied and the dictionary reset before each run, untimed)\n");
    const std::string work = setup.dir + "/import";
    fs::create_directories(work);
    const std::string list = work + "/words.lst";
    const double import = time_median(
        5,
        [&] {
            fs::copy_file(setup.plain_list, list, fs::copy_options::overwrite_existing);
            empty_dictionary(work);
        },
        [&] { lexload(list, work, true); });
    print_row("lexload --sort, full list into an empty one", import);

    if (!tools.sort.empty() && !tools.env.empty()) {
        Process sort;
        sort.argv = {tools.env, "LC_ALL=C", tools.sort, "-u", setup.plain_list};
        sort.output = work + "/sorted.lst";
        const double sorted = time_median(5, {}, [&] { run_process(sort); });
        print_row("sort -u of the same list (LC_ALL=C)", sorted,
                  "lexload " + ratio_note(import, sorted, "goal within 2x", import <= 2 * sorted));
    }
    say_missing(tools.aspell, "aspell", "aspell aspell-en");
    if (!tools.aspell.empty()) {
        // aspell takes the same list; it refuses words that begin or end with an apostrophe.
        std::string accepted;
        for (const std::string& word : setup.list_words)
            if (word.front() != '\'' && word.back() != '\'')
                accepted += word + "\n";
        write_file_bytes(work + "/aspell.lst", accepted);
        Process create;
        create.argv = {tools.aspell, "--lang=en", "create", "master", work + "/bench.rws"};
        create.input = work + "/aspell.lst";
        const int status = run_process(create);
        if (status != 0) {
            std::printf("  aspell create master failed (exit %d): left out\n", status);
        } else {
            const double created = time_median(5, {}, [&] { run_process(create); });
            print_row("aspell create master of the same list", created,
                      "lexload " + ratio_note(import, created, "goal at least 3x faster", 3 * import <= created));
            const auto rws = static_cast<double>(fs::file_size(work + "/bench.rws"));
            std::printf("  (its word list: %.2f bytes per word)\n", rws / static_cast<double>(setup.dictionary_words));
        }
    }

    // 1,000 words that are not in the dictionary, in word order.
    std::vector<std::string> extra;
    for (size_t i = 0; extra.size() < 1030 && i < setup.list_words.size(); i += 37) {
        std::string word = setup.list_words[i];
        if (word.size() >= 4 && word.find('\'') == std::string::npos)
            extra.push_back(word + "zq");
    }
    for (std::string& word : extra)
        normalise_word(word);
    std::sort(extra.begin(), extra.end()); // word order is the byte order of the words
    extra.erase(std::unique(extra.begin(), extra.end()), extra.end());
    extra.resize(std::min<size_t>(extra.size(), 1000));
    std::string extra_text;
    for (const std::string& word : extra)
        extra_text += word + "\n";
    const std::string full = setup.dictionary_dir + "/SCRIVLET.DIC";
    const std::string full_bytes = read_file_bytes(full);
    const std::string merge_dir = setup.dir + "/merge";
    fs::create_directories(merge_dir);
    const double merge = time_median(
        5,
        [&] {
            write_file_bytes(merge_dir + "/extra.lst", extra_text);
            write_file_bytes(merge_dir + "/SCRIVLET.DIC", full_bytes);
        },
        [&] { lexload(merge_dir + "/extra.lst", merge_dir, false); });
    char what[80];
    std::snprintf(what, sizeof what, "lexload, %zu words into the full one", extra.size());
    print_row(what, merge);
    if (!tools.sort.empty() && !tools.env.empty()) {
        write_file_bytes(merge_dir + "/extra.lst", extra_text);
        Process sort;
        sort.argv = {tools.env, "LC_ALL=C", tools.sort, "-u", setup.plain_list, merge_dir + "/extra.lst"};
        sort.output = merge_dir + "/sorted.lst";
        const double sorted = time_median(5, {}, [&] { run_process(sort); });
        print_row("sort -u of the full list and the 1,000 words", sorted,
                  "lexload " + ratio_note(merge, sorted));
    }
}

void bench_check(const Setup& setup, const Tools& tools)
{
    const std::string text = message_text(setup.list_words);
    const std::string text_path = setup.dir + "/message.txt";
    write_file_bytes(text_path, text);
    SpellEngine engine;
    engine.main_dictionary_path = setup.dictionary_dir + "/SCRIVLET.DIC";
    // As in the door, the personal word file (none here) would stand beside the dictionary, in a
    // directory that is not changing while the caller checks: the check trusts what it has read of
    // the personal word file only once its directory's last change is 50 ms old.
    engine.user_word_path = setup.dictionary_dir + "/1.DIC";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    size_t words = 0;
    for (size_t i = 0; i < text.size(); ++i)
        words += is_ascii_letter(text[i]) && (i == 0 || !is_word_character(text[i - 1])) ? 1 : 0;
    std::printf("\nSpell check of a message of 500 lines and %zu words (%zu bytes)\n", words, text.size());

    std::vector<uint32_t> cached_found;
    const auto check = [&] {
        DictionaryCache dictionary(engine); // a new check: its words looked up ahead, then the walk
        for_each_word_to_look_up(text, [&](std::string_view word) { dictionary.want(word); });
        dictionary.look_up_wanted();
        cached_found = walk(
            text, [&](std::string& word) { return check_word(engine, dictionary, word).correct; },
            [&] { dictionary.release(); });
    };
    // The check and `aspell list` take turns, so that both meet the machine as it is at the time:
    // each figure is the median of its runs, and the goal is judged on the median of the ratios of
    // the pairs.
    Process aspell_list;
    aspell_list.argv = {tools.aspell, "--lang=en_US", "list"};
    aspell_list.input = text_path;
    aspell_list.output = setup.dir + "/aspell.out";
    std::vector<double> ours, theirs, ratios;
    for (int i = 0; i <= 20; ++i) {
        const double one = time_median(1, {}, check);
        const double other = tools.aspell.empty() ? 0 : time_median(1, {}, [&] { run_process(aspell_list); });
        if (i == 0)
            continue; // the first pair warms the caches
        ours.push_back(one);
        theirs.push_back(other);
        ratios.push_back(other > 0 ? one / other : 0);
    }
    const double cached = median(ours);
    std::vector<uint32_t> scan_found;
    const double scanned = time_median(3, {}, [&] {
        scan_found = walk(text, [&](std::string& word) { return check_word(engine, word).correct; }, [] {});
    });
    char note[160];
    std::snprintf(note, sizeof note, "%.2f us a word, %zu words reported", cached * 1e6 / static_cast<double>(words),
                  cached_found.size());
    print_row("Scrivlet, the check with its cache", cached, note);
    std::snprintf(note, sizeof note, "%.2f us a word, %s", scanned * 1e6 / static_cast<double>(words),
                  scan_found == cached_found ? "the same words reported" : "OTHER WORDS REPORTED");
    print_row("Scrivlet, the bucket scan for every word", scanned, note);

    say_missing(tools.aspell, "aspell", "aspell aspell-en");
    if (!tools.aspell.empty()) {
        const std::string out = read_file_bytes(aspell_list.output);
        std::snprintf(note, sizeof note, "%ld words reported", static_cast<long>(std::count(out.begin(), out.end(), '\n')));
        print_row("aspell list (whole process)", median(theirs), note);
        const double ratio = median(ratios);
        std::snprintf(note, sizeof note, "%.2fx of it, the median of the pairs' (goal under 0.25x: %s)", ratio,
                      ratio < 0.25 ? "met" : "NOT met");
        print_row("  Scrivlet against it", cached, note);
    }
    say_missing(tools.hunspell, "hunspell", "hunspell hunspell-en-us");
    if (!tools.hunspell.empty()) {
        Process list;
        list.argv = {tools.hunspell, "-d", "en_US", "-l"};
        list.input = text_path;
        list.output = setup.dir + "/hunspell.out";
        const double hunspell = time_median(20, {}, [&] { run_process(list); });
        const std::string out = read_file_bytes(list.output);
        std::snprintf(note, sizeof note, "%ld words reported", static_cast<long>(std::count(out.begin(), out.end(), '\n')));
        print_row("hunspell -l (whole process)", hunspell, note);
        print_row("  Scrivlet against it", cached, ratio_note(cached, hunspell));
    }
}

void write_lines(const std::string& path, const std::vector<std::string>& words)
{
    std::string lines;
    for (const std::string& word : words)
        lines += word + "\n";
    write_file_bytes(path, lines);
}

// aspell and hunspell in their pipe mode (-a), which gives suggestions for each word read.
struct PipeSpeller {
    const std::string& path;
    std::vector<std::string> args;
    const char* what;
    const char* package;
    int runs;
};

std::vector<PipeSpeller> pipe_spellers(const Tools& tools, int aspell_runs, int hunspell_runs)
{
    return {
        {tools.aspell, {"--lang=en_US", "-a"}, "aspell -a (whole process)", "aspell aspell-en", aspell_runs},
        {tools.hunspell, {"-d", "en_US", "-a"}, "hunspell -a (whole process)", "hunspell hunspell-en-us", hunspell_runs},
    };
}

// The median time of its runs on a file of words, one a line; what it wrote is left in output.
double time_pipe_speller(const PipeSpeller& speller, const std::string& input, const std::string& output)
{
    Process process;
    process.argv = {speller.path};
    process.argv.insert(process.argv.end(), speller.args.begin(), speller.args.end());
    process.input = input;
    process.output = output;
    return time_median(speller.runs, {}, [&] { run_process(process); });
}

void bench_suggestions(const Setup& setup, const Tools& tools)
{
    SpellEngine engine;
    engine.main_dictionary_path = setup.dictionary_dir + "/SCRIVLET.DIC";
    engine.user_word_path = setup.dir + "/1.DIC";
    std::vector<std::string> misspelled;
    for (size_t i = 0; misspelled.size() < 100 && i < setup.list_words.size(); i += 211) {
        std::string word = misspell(setup.list_words[i]);
        std::string copy = word;
        if (word.size() >= 6 && !check_word(engine, copy).correct)
            misspelled.push_back(word);
    }
    std::printf("\nSuggestions for %zu misspellings\n", misspelled.size());
    const double cached = time_median(10, {}, [&] {
        DictionaryCache dictionary(engine); // one check
        for (const std::string& word : misspelled) {
            PickList picks;
            suggest_words(engine, dictionary, word, picks);
            dictionary.release();
        }
    });
    const double scanned = time_median(3, {}, [&] {
        for (const std::string& word : misspelled) {
            PickList picks;
            suggest_words(engine, word, picks);
        }
    });
    print_row("Scrivlet, within one check (its cache)", cached);
    print_row("Scrivlet, the bucket scan for every word", scanned);
    write_lines(setup.dir + "/misspelled.txt", misspelled);
    for (const PipeSpeller& other : pipe_spellers(tools, 5, 1)) {
        if (!other.path.empty())
            print_row(other.what, time_pipe_speller(other, setup.dir + "/misspelled.txt", "/dev/null"));
    }
}

// How often the word meant came first and among the first ten.
struct HitRates {
    int first = 0;
    int top_ten = 0;
};

HitRates hit_rates(const std::vector<Misspelling>& set, const std::vector<std::vector<std::string>>& suggested)
{
    HitRates rates;
    for (std::size_t i = 0; i < set.size(); ++i) {
        const std::vector<std::string>& words = suggested[i];
        const auto at = std::find(words.begin(), words.end(), set[i].meant);
        rates.first += at == words.begin() && at != words.end() ? 1 : 0;
        rates.top_ten += at != words.end() && at - words.begin() < 10 ? 1 : 0;
    }
    return rates;
}

void print_rates(const char* what, const HitRates& rates, std::size_t count, double seconds)
{
    const auto percent = [count](int hits) { return 100.0 * hits / static_cast<double>(count); };
    std::printf("  %-40s first %5.1f %%  top ten %5.1f %%  %9.3f ms\n", what, percent(rates.first),
                percent(rates.top_ten), seconds * 1000);
}

// The suggestions of `aspell -a` or `hunspell -a` for one word a line: after the banner one line
// for each word ("&" with the suggestions after the colon, anything else none), then a blank one.
std::vector<std::vector<std::string>> pipe_suggestions(const std::string& output, std::size_t count)
{
    std::vector<std::vector<std::string>> suggested(count);
    const std::vector<std::string> lines = pieces_of(output, '\n'); // the blank lines left out
    for (std::size_t word = 0; word < count && word + 1 < lines.size(); ++word) {
        const std::string& line = lines[word + 1];
        const std::size_t colon = line.find(':');
        if (line[0] != '&' || colon == std::string::npos)
            continue;
        for (std::string piece : pieces_of(std::string_view(line).substr(colon + 1), ',')) {
            piece.erase(0, piece.find_first_not_of(' '));
            normalise_word(piece);
            suggested[word].push_back(piece);
        }
    }
    return suggested;
}

void bench_meant(const Setup& setup, const Tools& tools)
{
    SpellEngine engine;
    engine.main_dictionary_path = setup.dictionary_dir + "/SCRIVLET.DIC";
    engine.user_word_path = setup.dictionary_dir + "/1.DIC";
    const bool ranked = fs::exists(SCRIV_FREQUENCY_FILE);
    engine.word_frequency_path = ranked ? SCRIV_FREQUENCY_FILE : "";
    // The misspellings that the dictionary lacks and whose word meant it holds.
    std::vector<Misspelling> set;
    for (const Misspelling& misspelling : common_misspellings) {
        std::string typed = misspelling.typed;
        std::string meant = misspelling.meant;
        if (!check_word(engine, typed).correct && check_word(engine, meant).correct)
            set.push_back(misspelling);
    }
    std::printf("\nThe word meant among the suggestions for %zu common misspellings (the whole set each time)\n",
                set.size());
    if (!ranked)
        std::printf("  (no word frequency list %s: -SMARTSPELL ranks by the edits alone)\n", SCRIV_FREQUENCY_FILE);
    std::vector<std::vector<std::string>> suggested(set.size());
    const auto one_check = [&](SuggestionMode mode) {
        DictionaryCache dictionary(engine);
        Suggester suggester(engine, dictionary, mode);
        for (std::size_t i = 0; i < set.size(); ++i) {
            PickList picks;
            picks.clear();
            suggester.suggest(set[i].typed, picks);
            dictionary.release();
            suggested[i].clear();
            for (int k = 0; k < picks.count(); ++k)
                suggested[i].push_back(picks.slot[static_cast<std::size_t>(k)].word);
        }
    };
    const double smart = time_median(10, {}, [&] { one_check(SuggestionMode::likely_words); });
    const HitRates smart_rates = hit_rates(set, suggested);
    print_rates("Scrivlet -SMARTSPELL, one check", smart_rates, set.size(), smart);
    const double plain = time_median(10, {}, [&] { one_check(SuggestionMode::same_ending); });
    print_rates("Scrivlet, the default pick list", hit_rates(set, suggested), set.size(), plain);

    std::vector<std::string> typed;
    for (const Misspelling& misspelling : set)
        typed.push_back(misspelling.typed);
    const std::string words_path = setup.dir + "/meant.txt";
    write_lines(words_path, typed);
    for (const PipeSpeller& other : pipe_spellers(tools, 10, 3)) {
        say_missing(other.path, other.what, other.package);
        if (other.path.empty())
            continue;
        const std::string output = setup.dir + "/meant.out";
        const double seconds = time_pipe_speller(other, words_path, output);
        const HitRates rates = hit_rates(set, pipe_suggestions(read_file_bytes(output), set.size()));
        print_rates(other.what, rates, set.size(), seconds);
        if (&other.path != &tools.aspell)
            continue;
        const bool met = smart_rates.first >= rates.first && smart_rates.top_ten >= rates.top_ten && smart < seconds;
        std::printf("  -SMARTSPELL against it: %.2fx of its time (goal at least its rates in less time: %s)\n",
                    seconds > 0 ? smart / seconds : 0, met ? "met" : "NOT met");
    }
}

void bench_size(const Setup& setup, const Tools& tools)
{
    const auto words = static_cast<double>(setup.dictionary_words);
    const auto dictionary = static_cast<double>(fs::file_size(setup.dictionary_dir + "/SCRIVLET.DIC"));
    // The plain list of the same words: one a line, in word order, LF line ends.
    std::string plain;
    for (const std::string& word : setup.list_words) {
        std::string normal = word;
        normalise_word(normal);
        plain += normal + "\n";
    }
    const std::string plain_path = setup.dir + "/plain.lst";
    write_file_bytes(plain_path, plain);
    std::printf("\nSize of %lld words\n", static_cast<long long>(setup.dictionary_words));
    std::printf("  %-44s %10.2f bytes a word\n", "SCRIVLET.DIC", dictionary / words);
    std::printf("  %-44s %10.2f bytes a word\n", "the plain list, one word a line", static_cast<double>(plain.size()) / words);
    if (tools.gzip.empty()) {
        say_missing(tools.gzip, "gzip", "gzip");
        return;
    }
    Process gzip;
    gzip.argv = {tools.gzip, "-9", "-c", plain_path};
    gzip.output = plain_path + ".gz";
    run_process(gzip);
    std::printf("  %-44s %10.2f bytes a word\n", "the plain list, gzip -9",
                static_cast<double>(fs::file_size(gzip.output)) / words);
}

// Builds the full dictionary with lexload from the word list, as the build does.
bool prepare(Setup& setup)
{
    char pattern[] = "/tmp/scriv-spell-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        return false;
    setup.dir = pattern;
    const std::string list_text = read_file_bytes(SCRIV_WORD_LIST);
    if (list_text.empty()) {
        std::printf("The word list %s cannot be read.\n", SCRIV_WORD_LIST);
        return false;
    }
    const std::string plain = plain_word_lines(list_text);
    setup.plain_list = setup.dir + "/words.txt";
    write_file_bytes(setup.plain_list, plain);
    // The words as the dictionary holds them: in word order, without duplicates.
    std::vector<std::string> normal;
    for (const std::string& word : pieces_of(plain, '\n')) {
        setup.list_words.push_back(word);
        std::string copy = word;
        if (normalise_word(copy) >= 3)
            normal.push_back(copy);
    }
    std::sort(normal.begin(), normal.end(), [](const std::string& a, const std::string& b) { return compare_words(a, b) < 0; });
    normal.erase(std::unique(normal.begin(), normal.end()), normal.end());
    setup.dictionary_words = static_cast<int64_t>(normal.size());
    setup.list_words.erase(std::remove_if(setup.list_words.begin(), setup.list_words.end(),
                                          [](const std::string& w) {
                                              std::string copy = w;
                                              return normalise_word(copy) < 3;
                                          }),
                           setup.list_words.end());
    setup.dictionary_dir = setup.dir + "/dictionary";
    fs::create_directories(setup.dictionary_dir);
    empty_dictionary(setup.dictionary_dir);
    fs::copy_file(setup.plain_list, setup.dir + "/copy.lst");
    if (lexload(setup.dir + "/copy.lst", setup.dictionary_dir, true) != 0) {
        std::printf("lexload could not build the dictionary.\n");
        return false;
    }
    return true;
}
} // namespace

// spell_bench [check|suggest|meant|import|size]: all five parts, or the one named.
int main(int argc, char** argv)
{
    const std::string only = argc > 1 ? argv[1] : "";
    Setup setup;
    const Tools tools;
    std::printf("Spelling benchmark: word list %s\n", SCRIV_WORD_LIST);
    const bool ready = prepare(setup);
    const struct {
        const char* name;
        void (*run)(const Setup&, const Tools&);
    } parts[] = {{"check", bench_check},   {"suggest", bench_suggestions}, {"meant", bench_meant},
                 {"import", bench_import}, {"size", bench_size}};
    for (const auto& part : parts)
        if (ready && (only.empty() || only == part.name))
            part.run(setup, tools);
    std::error_code ignored;
    if (std::getenv("SPELL_BENCH_KEEP") != nullptr)
        std::printf("\nThe texts, lists and dictionaries are kept in %s\n", setup.dir.c_str());
    else if (!setup.dir.empty())
        fs::remove_all(setup.dir, ignored);
    return ready ? 0 : 1;
}
