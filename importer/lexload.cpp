/*
 * Runs one import from command line to exit code. The arguments are split into switches and names,
 * the names become the two paths of a SpellEngine, and both paths are checked for length and then
 * opened as a trial before the merge begins. A step that refuses writes its message to out and
 * returns 1, which run_lexload passes on as the exit code. After a merge, its result decides
 * between the texts for failure, partial and full import, and what it left undone is told on err.
 */
#include "importer/lexload.h"

#include "spell/dictionary_merge.h"
#include "spell/spell_engine.h"

#include <climits>

namespace {
constexpr const char* usage_line =
    "    LEXLOAD <list filename> [<directory of main dictionary>]\n\n\n";

int missing_parameter(std::FILE* out)
{
    std::fputs("ERROR!  Missing parameter!\n\n", out);
    std::fputs("Command line format:\n", out);
    std::fputs(usage_line, out);
    return 1;
}

int help(std::FILE* out)
{
    std::fputs("Command line format:\n"
               "    LEXLOAD [--sort] <list filename> [<directory of main dictionary>]\n\n"
               "Merges a word list, one word per line, into the spelling dictionary SCRIVLET.DIC\n"
               "in the given directory (or the current one). The dictionary must exist and be\n"
               "whole; the list is deleted once every word of it is in the dictionary.\n\n"
               "    --sort    sort the list into the dictionary's word order first; without it\n"
               "              the list must already be sorted\n"
               "    --help    show this text\n\n",
               out);
    return 0;
}

int too_long(std::FILE* out, const char* what)
{
    // PATH_MAX counts the terminating null character, so the longest usable path is one less: 4095
    // characters where PATH_MAX is 4096.
    std::fprintf(out, "ERROR!  The %s is too long: a path holds at most %d characters.\n\n", what,
                 PATH_MAX - 1);
    return 1;
}

bool can_open(const std::string& path, const Sleeper& sleep)
{
    // The handle is asked for its validity and not kept. The merge gets the paths and may still
    // fail after a successful trial, so its own result must be checked too.
    return open_shared(path, FileAccess::read_binary, sleep).valid();
}

// Words dropped as out of order that the dictionary holds anyway were not lost: only those it
// lacks are told, and for them the list was kept.
void report_counts(const MergeResult& result, std::FILE* err)
{
    if (result.left_out == 1)
        std::fputs("lexload: 1 word of the list was out of order and was left out, so the list "
                   "was kept; use lexload --sort to import an unsorted list.\n",
                   err);
    else if (result.left_out > 1)
        std::fprintf(err,
                     "lexload: %lld words of the list were out of order and were left out, so the "
                     "list was kept; use lexload --sort to import an unsorted list.\n",
                     static_cast<long long>(result.left_out));
    // Separate from the counts: a merge can succeed and yet leave the list on disk. That is told
    // here and the exit code stays 0.
    if (!result.list_not_removed.empty())
        std::fprintf(err, "lexload: the word list could not be deleted: %s\n",
                     result.list_not_removed.c_str());
}
} // namespace

LexloadArguments parse_lexload_arguments(const std::vector<std::string>& args)
{
    LexloadArguments parsed;
    for (const std::string& arg : args) {
        // Switches count at any position, so "words.lst --sort" equals "--sort words.lst". The
        // remaining arguments keep their order, which decides which is the list and which the
        // directory.
        if (arg == "--help")
            parsed.help = true;
        else if (arg == "--sort")
            parsed.sort = true;
        else
            parsed.names.push_back(arg);
    }
    return parsed;
}

std::string dictionary_path_for(const std::string* directory)
{
    // The empty string must be caught here, because back() below is undefined on it.
    if (directory == nullptr || directory->empty())
        return "SCRIVLET.DIC";
    const bool has_slash = directory->back() == '/';
    return *directory + (has_slash ? "" : "/") + "SCRIVLET.DIC";
}

namespace {
// Sets the engine's two paths from the arguments; 0 when they fit, else the exit code after the
// message.
int set_paths(SpellEngine& engine, const LexloadArguments& parsed, std::FILE* out)
{
    // Needs at least one name; run_lexload has returned before this call when there is none.
    engine.user_word_path = parsed.names[0];
    engine.main_dictionary_path =
        dictionary_path_for(parsed.names.size() > 1 ? &parsed.names[1] : nullptr);
    if (!path_fits(engine.user_word_path))
        return too_long(out, "name of the list file");
    if (!path_fits(engine.main_dictionary_path))
        return too_long(out, "dictionary directory");
    return 0;
}

int import(const SpellEngine& engine, ListOrder order, std::FILE* out, std::FILE* err)
{
    if (!can_open(engine.user_word_path, engine.sleep)) {
        std::fprintf(out, "%s does not exist, try again.\n\n", engine.user_word_path.c_str());
        return 1;
    }
    if (!can_open(engine.main_dictionary_path, engine.sleep)) {
        std::fputs("Unable to open SCRIVLET.DIC, try again.\n\n", out);
        return 1;
    }
    std::fprintf(out, "Importing %s...", engine.user_word_path.c_str());
    // The line has no newline yet, so without the flush it could stay in the buffer until the
    // merge is over.
    std::fflush(out);
    const MergeResult result = merge_word_list(engine, order);
    if (!result.ok) {
        // The leading newline ends the "Importing ..." line that is still open on out.
        std::fprintf(out, "\nImport failed: %s\nThe dictionary and the list are as they were.\n\n",
                     result.error.c_str());
        return 1;
    }
    std::fputs(result.left_out > 0 ? "\nList partly imported!\n\n" : "\nList successfully imported!\n\n",
               out);
    report_counts(result, err);
    return 0;
}
} // namespace

int run_lexload(const std::vector<std::string>& args, const Sleeper& sleep, std::FILE* out,
                std::FILE* err)
{
    std::fputs("\nSpell List Importer v1.0.0\n", out);
    const LexloadArguments parsed = parse_lexload_arguments(args);
    // Must come before the check for names: "lexload --help" has none and would otherwise be
    // answered with the missing parameter error.
    if (parsed.help)
        return help(out);
    if (parsed.names.empty())
        return missing_parameter(out);
    SpellEngine engine;
    engine.sleep = sleep;
    if (const int refused = set_paths(engine, parsed, out); refused != 0)
        return refused;
    return import(engine, parsed.sort ? ListOrder::sort_first : ListOrder::as_given, out, err);
}
