// lexload end to end: the real program, run in a scratch directory.
#include "importer/tests/lexload_process.h"

#include "spell/dictionary_file.h"
#include "spell/tests/test_files.h"
#include "spell/word_check.h"
#include "spell/word_record.h"

#include <climits>
#include <gtest/gtest.h>

namespace {
// The program prints this before it looks at its arguments, so the expected output of a run starts
// with it.
const std::string title = "\nSpell List Importer v1.0.0\n";

std::string success(const std::string& list)
{
    return title + "Importing " + list + "...\nList successfully imported!\n\n";
}

// Each test gets its own scratch directory with an empty dictionary as the one file in it.
// Comparing dir.names() with an exact list therefore also shows that a run left no temporary file
// behind.
class LexloadTest : public ::testing::Test {
protected:
    void SetUp() override { write_bytes(dictionary(), dictionary_bytes({})); }

    std::string dictionary() const { return dir.file("SCRIVLET.DIC"); }
    ProgramRun lexload(const std::vector<std::string>& args) { return run_lexload_in(dir.path(), args); }

    ScratchDir dir;
};

TEST_F(LexloadTest, WithoutAnArgumentItShowsTheUsage)
{
    const ProgramRun run = lexload({});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, title +
                           "ERROR!  Missing parameter!\n\n"
                           "Command line format:\n"
                           "    LEXLOAD <list filename> [<directory of main dictionary>]\n\n\n");
    const ProgramRun help = lexload({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    // rfind with position 0 can match at the start alone, so this tests that the output begins
    // with the text.
    EXPECT_EQ(help.out.rfind(title + "Command line format:\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--sort"), std::string::npos);
}

TEST_F(LexloadTest, AMissingListOrDictionaryChangesNothing)
{
    const ProgramRun no_list = lexload({"words.lst"});
    EXPECT_EQ(no_list.exit_code, 1);
    EXPECT_EQ(no_list.out, title + "words.lst does not exist, try again.\n\n");

    ::unlink(dictionary().c_str());
    // Now the list exists and the dictionary does not, so the run gets past the check of the list
    // and stops at the second one.
    write_bytes(dir.file("words.lst"), "apple\n");
    const ProgramRun no_dictionary = lexload({"words.lst"});
    EXPECT_EQ(no_dictionary.exit_code, 1);
    EXPECT_EQ(no_dictionary.out, title + "Unable to open SCRIVLET.DIC, try again.\n\n");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"words.lst"})); // none created
}

TEST_F(LexloadTest, ImportsIntoAnEmptyDictionaryAndConsumesTheList)
{
    // CR LF line ends and mixed case in the input; the dictionary must hold the words in capitals
    // without the CR.
    write_bytes(dir.file("words.lst"), "apple\r\nBanana\r\ncherry\r\n");
    const ProgramRun run = lexload({"words.lst"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, success("words.lst"));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"SCRIVLET.DIC"}));

    const DictionaryHeader header = decode_header(read_bytes(dictionary()));
    const int ap = bucket_of("AP");
    const int ba = bucket_of("BA");
    const int ch = bucket_of("CH");
    // A word moves the next start by its length plus one: APPLE takes it from 0 to 6, and BANANA
    // from 6 to 13.
    EXPECT_EQ(header.bucket_start[ap], 0);
    EXPECT_EQ(header.bucket_start[ba], 6);
    EXPECT_EQ(header.bucket_start[ch], 13);
    // bucket_total is a running count that includes the bucket's own words: 0 before AP, 1 from AP
    // on, 2 from BA on and 3 from CH to the last bucket.
    for (int b = 0; b < bucket_count; ++b) {
        const int expected = b < ap ? 0 : b < ba ? 1 : b < ch ? 2 : 3;
        ASSERT_EQ(header.bucket_total[b], expected) << "bucket " << b;
    }
    EXPECT_EQ(words_in_file(dictionary()), (std::vector<std::string>{"APPLE", "BANANA", "CHERRY"}));
    // The header fields were checked above, so what is compared here is the encoded words behind
    // the header.
    EXPECT_EQ(read_bytes(dictionary()).substr(dictionary_header_size),
              dictionary_bytes({"APPLE", "BANANA", "CHERRY"}).substr(dictionary_header_size));
}

TEST_F(LexloadTest, AnEmptyListRewritesTheSameDictionary)
{
    // CAT and CATS share a beginning, so the comparison below also covers a word that extends the
    // one before it. An empty list is no error: the run exits with 0 and consumes it.
    const std::string before = dictionary_bytes({"CAT", "CATS", "COW"});
    write_bytes(dictionary(), before);
    write_bytes(dir.file("empty.lst"), "");
    const ProgramRun run = lexload({"empty.lst"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(read_bytes(dictionary()), before);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"SCRIVLET.DIC"}));
}

TEST_F(LexloadTest, DropsDuplicatesAndShortWordsAndKeepsApostrophes)
{
    write_bytes(dictionary(), dictionary_bytes({"CAT", "DOG"}));
    // "a" and "ok" are too short, both spellings of cat and the DOG of "dog 12" are in the
    // dictionary already, and the blank line gives nothing. That leaves COW and IT'S as new. None
    // of the dropped entries counts as left out, hence the empty err.
    write_bytes(dir.file("words.lst"), "a\ncat\nCat\ncow\ndog 12\nit's\nok\n\n");
    const ProgramRun run = lexload({"words.lst"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(words_in_file(dictionary()), (std::vector<std::string>{"CAT", "COW", "DOG", "IT'S"}));
}

TEST_F(LexloadTest, TheDirectoryArgumentWithAndWithoutASlash)
{
    // The list lies in another directory than the dictionary, so the import can succeed only if
    // the directory argument is used.
    const ScratchDir elsewhere;
    // The second form cuts the last character off the path, which is its slash; both must lead to
    // the same dictionary.
    for (const std::string& directory : {dir.path(), dir.path().substr(0, dir.path().size() - 1)}) {
        write_bytes(elsewhere.file("words.lst"), "gnu\n");
        const ProgramRun run = run_lexload_in(elsewhere.path(), {"words.lst", directory});
        EXPECT_EQ(run.exit_code, 0) << directory << run.out;
        EXPECT_EQ(words_in_file(dictionary()), (std::vector<std::string>{"GNU"})) << directory;
        // Emptied again, so that GNU in the second round must come from the second import.
        write_bytes(dictionary(), dictionary_bytes({}));
    }
}

// Without --sort, the words of a partly unsorted list that come before the last word written are
// left out: the list is then kept (its words would be lost with it), the count said, the
// dictionary updated with the rest. The list sorted imports what was left out and is consumed.
TEST_F(LexloadTest, APartlyUnsortedListIsKeptUntilEveryWordIsIn)
{
    // PEAR is written, apple sorts before it and is left out, ZEBRA is written, and fig is left
    // out in turn. The second zebra repeats a word already written and is not counted, which makes
    // the number 2.
    const std::string list = "pear\napple\nzebra\nfig\nzebra\n";
    write_bytes(dir.file("words.lst"), list);
    const ProgramRun plain = lexload({"words.lst"});
    EXPECT_EQ(plain.exit_code, 0);
    EXPECT_EQ(plain.out, title + "Importing words.lst...\nList partly imported!\n\n");
    EXPECT_EQ(plain.err, "lexload: 2 words of the list were out of order and were left out, so the "
                         "list was kept; use lexload --sort to import an unsorted list.\n");
    EXPECT_EQ(words_in_file(dictionary()), (std::vector<std::string>{"PEAR", "ZEBRA"}));
    EXPECT_EQ(read_bytes(dir.file("words.lst")), list);

    // Runs on the list the first run kept. PEAR and ZEBRA are in the dictionary by now, so this
    // import adds just APPLE and FIG, and with nothing left out the list goes.
    const ProgramRun sorted = lexload({"--sort", "words.lst"});
    EXPECT_EQ(sorted.exit_code, 0);
    EXPECT_EQ(sorted.out, success("words.lst"));
    EXPECT_EQ(sorted.err, "");
    EXPECT_EQ(words_in_file(dictionary()), (std::vector<std::string>{"APPLE", "FIG", "PEAR", "ZEBRA"}));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"SCRIVLET.DIC"}));
}

// A word out of order that the dictionary holds anyway (or that the list gave earlier) is not
// lost: the list is consumed and nothing is said.
TEST_F(LexloadTest, WordsOutOfOrderThatAreInTheDictionaryAreNotLeftOut)
{
    write_bytes(dictionary(), dictionary_bytes({"APPLE"}));
    // Both apple, after pear, and the second pear, after zebra, are out of order. The first is in
    // the dictionary from the start and the second was written from this same list, so neither is
    // lost.
    write_bytes(dir.file("words.lst"), "pear\napple\nzebra\npear\n");
    const ProgramRun run = lexload({"words.lst"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, success("words.lst"));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(words_in_file(dictionary()), (std::vector<std::string>{"APPLE", "PEAR", "ZEBRA"}));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"SCRIVLET.DIC"}));
}

// A damaged dictionary (a random file, a cut one) is refused before the merge: the message names
// the damage, the exit code is 1, and the dictionary and the list stay as they were.
TEST_F(LexloadTest, ADamagedDictionaryIsRefusedAndLeftAsItWas)
{
    std::string noise(1 << 20, '\0');
    // A fixed seed gives the same noise on each run, so a failure can be repeated. The top byte of
    // the state is used because the low bits of such a generator repeat after short periods.
    uint32_t state = 7;
    for (char& byte : noise) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    const std::string whole = dictionary_bytes({"CAT", "CATS", "COW"});
    // An empty damage text accepts whatever reason follows the common prefix, as for the noise.
    // The second case keeps the header whole and loses the last two bytes of the words; the third
    // ends inside the header, at 4000 of 5408 bytes.
    const struct {
        std::string bytes;
        std::string damage;
    } cases[] = {
        {noise, ""},
        {whole.substr(0, whole.size() - 2), "the code stream ends inside the record at code 8"},
        {whole.substr(0, 4000), "the file is shorter than the 5408 bytes of its header"},
    };
    for (const auto& c : cases) {
        // Both files are written anew for each case, so that no case depends on what the one
        // before it left.
        write_bytes(dictionary(), c.bytes);
        write_bytes(dir.file("words.lst"), "apple\n");
        const ProgramRun run = lexload({"words.lst"});
        EXPECT_EQ(run.exit_code, 1);
        const std::string failed = "\nImport failed: SCRIVLET.DIC: the dictionary is damaged: " + c.damage;
        EXPECT_NE(run.out.find(failed), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\nThe dictionary and the list are as they were.\n"), std::string::npos);
        EXPECT_EQ(read_bytes(dictionary()), c.bytes);
        EXPECT_EQ(read_bytes(dir.file("words.lst")), "apple\n");
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"SCRIVLET.DIC", "words.lst"}));
    }
}

TEST_F(LexloadTest, AFailedWriteLeavesEverythingAsItWas)
{
    const std::string before = dictionary_bytes({"CAT", "COW"});
    write_bytes(dictionary(), before);
    // A mode set on purpose, so that the check at the end can tell a kept mode from one given to a
    // newly created file.
    ASSERT_EQ(::chmod(dictionary().c_str(), 0640), 0);
    write_bytes(dir.file("words.lst"), "gnu\n");
    // The limit of 4096 bytes is below the 5408 bytes of the header alone, so no new dictionary
    // can be written in full. The program's own messages go to files under the same limit, but are
    // far shorter.
    const ProgramRun run = run_lexload_in(dir.path(), {"words.lst"}, 4096);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out.find("List successfully imported!"), std::string::npos);
    EXPECT_NE(run.out.find("\nImport failed: SCRIVLET.DIC: File too large\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(read_bytes(dictionary()), before);
    EXPECT_EQ(read_bytes(dir.file("words.lst")), "gnu\n");
    // Also shows that the unfinished new dictionary was removed.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"SCRIVLET.DIC", "words.lst"}));

    const ProgramRun retried = lexload({"words.lst"}); // and the permissions survive a success
    EXPECT_EQ(retried.exit_code, 0);
    EXPECT_EQ(file_mode(dictionary()), 0640u);
}

TEST_F(LexloadTest, ADirectoryWithoutRoomForTheNewFileLeavesEverythingAsItWas)
{
    // The dictionary and the list may be written, the directory not: the new dictionary cannot
    // be made beside the old one, and the old one is never written over in place.
    const std::string before = dictionary_bytes({"CAT", "COW"});
    write_bytes(dictionary(), before);
    write_bytes(dir.file("words.lst"), "gnu\n");
    // Both files are open to everyone for writing, so a refusal can come from the directory alone:
    // 0555 lets the user enter and list it, but not create a file in it.
    ASSERT_EQ(::chmod(dictionary().c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.file("words.lst").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    // Run as the ordinary user, because root may create files in the directory whatever its mode.
    const ProgramRun run = run_lexload_in(dir.path(), {"words.lst"}, 0, true);
    // Put back before the result is looked at, since the skip below ends the test early and the
    // scratch directory has to be writable to be cleared.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    if (run.exit_code == not_started_as_ordinary_user)
        GTEST_SKIP() << "lexload cannot be run as the ordinary user here: " << run.err;
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.out.find("\nImport failed: SCRIVLET.DIC: Permission denied\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(read_bytes(dictionary()), before);
    EXPECT_EQ(read_bytes(dir.file("words.lst")), "gnu\n");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"SCRIVLET.DIC", "words.lst"}));
}

TEST_F(LexloadTest, RefusesNamesLongerThanAPath)
{
    // Ten characters beyond PATH_MAX, so the list name is refused by its length before an attempt
    // to open it.
    const std::string long_name(PATH_MAX + 10, 'x');
    const ProgramRun list = lexload({long_name});
    EXPECT_EQ(list.exit_code, 1);
    EXPECT_NE(list.out.find("ERROR!  The name of the list file is too long"), std::string::npos);
    write_bytes(dir.file("words.lst"), "gnu\n");
    // The directory alone would fit. Joined with "/SCRIVLET.DIC", which is 13 characters, it comes
    // to PATH_MAX + 8, so this shows that the length of the whole path is what counts.
    const ProgramRun directory = lexload({"words.lst", std::string(PATH_MAX - 5, 'd')});
    EXPECT_EQ(directory.exit_code, 1);
    EXPECT_NE(directory.out.find("ERROR!  The dictionary directory is too long"),
              std::string::npos);
    // The refusal comes before the merge, so the valid list beside the dictionary is not consumed.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"SCRIVLET.DIC", "words.lst"}));
}
} // namespace
