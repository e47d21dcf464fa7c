/*
 * Drives add_user_word on real files and compares the exact bytes and directory entries it leaves.
 * A test typically writes 12.DIC by hand, adds a word through the fixture, then reads the file
 * back; check_word confirms in places that the added or hand-written words are found. The failure
 * tests make the write, the directory or the file itself unusable and expect a failed result, most
 * of them also that the directory holds what it held before. The last test forks two processes
 * that add to one file at the same time.
 */
#include "spell/user_word_file.h"

#include "spell/tests/test_files.h"
#include "spell/word_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
class UserWordFileTest : public ::testing::Test {
protected:
    // With CAT alone in the main dictionary, the other words of three letters or more that the
    // tests add can only be known through 12.DIC.
    void SetUp() override { write_bytes(dir.file("SCRIVLET.DIC"), dictionary_bytes({"CAT"})); }

    // Gives the result alone; tests that look at the error text call add_user_word themselves.
    AddResult add(const std::string& text)
    {
        std::string word = text;
        return add_user_word(engine, word).result;
    }

    std::string user_file() const { return read_bytes(dir.file("12.DIC")); }

    ScratchDir dir;
    // Must stay declared after dir: members are initialised in declaration order, and engine_in
    // takes its paths from dir.
    SpellEngine engine = engine_in(dir);
};

TEST_F(UserWordFileTest, PutsTheWordInItsPlaceInAHandWrittenFile)
{
    const struct {
        const char* word;
        const char* after;
    } cases[] = {
        {"aardvark", "AARDVARK\nBEE\nMOOSE\nYAK\n"}, // at the start
        {"lynx's", "BEE\nLYNX'S\nMOOSE\nYAK\n"},     // in the middle
        {"Zebra", "BEE\nMOOSE\nYAK\nZEBRA\n"},       // at the end
    };
    for (const auto& c : cases) {
        // Written anew for each case, so no case sees the word added before it. The lower case, CR
        // LF ends and empty line are all gone from the expected bytes, since an addition writes
        // the whole file in normal form.
        write_bytes(dir.file("12.DIC"), "bee\r\nmoose\r\n\r\nyak\r\n");
        EXPECT_EQ(add(c.word), AddResult::added) << c.word;
        EXPECT_EQ(user_file(), c.after) << c.word;
        std::string again = c.word;
        EXPECT_TRUE(check_word(engine, again).correct) << c.word;
    }
}

// A file edited by hand out of order is stored in word order by the next addition, each word once;
// one in order keeps its lines as they are.
TEST_F(UserWordFileTest, AFileOutOfOrderIsSortedByTheNextAddition)
{
    // In the third case YAK stands before BEE, so a lookup that gave up at the first later word
    // would miss BEE and add it again. The last case shows that a repeated word does not count as
    // out of order: both BEE lines stay.
    const struct {
        const char* file;
        const char* word;
        AddResult result;
        const char* after;
    } cases[] = {
        {"yak\nbee\nMoose\nbee\n", "gnu", AddResult::added, "BEE\nGNU\nMOOSE\nYAK\n"},
        {"yak\nbee\n", "zebra", AddResult::added, "BEE\nYAK\nZEBRA\n"},
        {"yak\nbee\n", "bee", AddResult::known, "yak\nbee\n"}, // found: nothing written
        {"bee\nbee\nyak\n", "gnu", AddResult::added, "BEE\nBEE\nGNU\nYAK\n"},
    };
    for (const auto& c : cases) {
        write_bytes(dir.file("12.DIC"), c.file);
        EXPECT_EQ(add(c.word), c.result) << c.file << " + " << c.word;
        EXPECT_EQ(user_file(), c.after) << c.file << " + " << c.word;
    }
}

// A file saved by an editor that puts blanks around the words, tabs, CR line ends or a UTF-8 byte
// order mark: the words match, and the next addition writes them without the blanks.
TEST_F(UserWordFileTest, BlanksAroundHandWrittenWordsAreNoPartOfThem)
{
    // The lone CR after moose ends its line, the two blanks after it make an empty line, and yak
    // has no line end at all. The blank after \xBF also ends the hex escape, which would otherwise
    // take in the letters of bee as digits.
    write_bytes(dir.file("12.DIC"), "\xEF\xBB\xBF bee \r\n\tmoose\t\r  \r\nyak \t");
    for (const char* known : {"bee", "Moose", "YAK"}) {
        std::string word = known;
        EXPECT_TRUE(check_word(engine, word).correct) << known;
    }
    EXPECT_EQ(add("moose"), AddResult::known);
    EXPECT_EQ(add("gnu"), AddResult::added);
    EXPECT_EQ(user_file(), "BEE\nGNU\nMOOSE\nYAK\n");
}

TEST_F(UserWordFileTest, WithoutAUserWordFileNothingIsAdded)
{
    // An empty path stands for a caller without a user word file.
    engine.user_word_path.clear();
    std::string word = "gnu";
    const UserWordAdd outcome = add_user_word(engine, word);
    EXPECT_EQ(outcome.result, AddResult::failed);
    EXPECT_NE(outcome.error.find("user number is unknown"), std::string::npos) << outcome.error;
    EXPECT_EQ(dir.names(), std::vector<std::string>{"SCRIVLET.DIC"});
}

TEST_F(UserWordFileTest, KnownAndShortWordsAreNotAdded)
{
    write_bytes(dir.file("12.DIC"), "bee\n");
    EXPECT_EQ(add("Cat"), AddResult::known); // in the main dictionary
    EXPECT_EQ(add("BEE"), AddResult::known); // in the user word file
    // OK and 'TIS are in neither file, yet they count as known, so the file is not rewritten for
    // them.
    EXPECT_EQ(add("ok"), AddResult::known);
    EXPECT_EQ(add("'tis"), AddResult::known);
    EXPECT_EQ(user_file(), "bee\n");
}

TEST_F(UserWordFileTest, AMissingFileIsCreatedWithTheUsualPermissions)
{
    // The mask belongs to the whole process, so it is set to a fixed value for the addition and
    // then put back. A file made with 0666 under mask 022 gets 0644.
    const mode_t old_mask = ::umask(022);
    EXPECT_EQ(add("gnu"), AddResult::added);
    ::umask(old_mask);
    EXPECT_EQ(user_file(), "GNU\n");
    EXPECT_EQ(file_mode(dir.file("12.DIC")), 0644u);
}

TEST_F(UserWordFileTest, TheNewFileKeepsThePermissionsOfTheOldOne)
{
    write_bytes(dir.file("12.DIC"), "BEE\n");
    // 0664 differs from the 0644 a new file gets under the common mask 022, so a replacement that
    // lost the old mode would show. chmod is used because the mask does not affect it.
    ASSERT_EQ(::chmod(dir.file("12.DIC").c_str(), 0664), 0);
    EXPECT_EQ(add("gnu"), AddResult::added);
    EXPECT_EQ(file_mode(dir.file("12.DIC")), 0664u);
}

TEST_F(UserWordFileTest, TheFileFoundInAnotherCaseIsTheOneChanged)
{
    write_bytes(dir.file("12.dic"), "BEE\n");
    EXPECT_EQ(add("gnu"), AddResult::added);
    EXPECT_EQ(read_bytes(dir.file("12.dic")), "BEE\nGNU\n");
    // A second file named 12.DIC would appear here if the name had been taken literally.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"12.dic", "SCRIVLET.DIC"}));
}

// Lets writes beyond a few bytes fail (as on a full disk), whoever runs the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // A write past the limit raises SIGXFSZ, which ends the process by default; ignored, it
        // lets the write return an error instead.
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back before the handler, so that no write can meet the limit while the signal
    // would end the process.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_handler_);
    }

private:
    rlimit saved_{};
    void (*previous_handler_)(int) = nullptr;
};

TEST_F(UserWordFileTest, AFailedWriteLeavesTheFileAsItWas)
{
    write_bytes(dir.file("12.DIC"), "bee\r\nmoose\r\n");
    UserWordAdd outcome;
    {
        // The new contents, BEE, GNU and MOOSE with their line ends, take 4 + 4 + 6 = 14 bytes, so
        // the write breaks off at 8. The block ends the limit before the expectations run.
        const FileSizeLimit limit(8);
        std::string word = "gnu";
        outcome = add_user_word(engine, word);
    }
    EXPECT_EQ(outcome.result, AddResult::failed);
    EXPECT_NE(outcome.error.find("12.DIC"), std::string::npos) << outcome.error;
    EXPECT_EQ(user_file(), "bee\r\nmoose\r\n");
    // No partly written helper file may stay behind either.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"12.DIC", "SCRIVLET.DIC"}));
}

TEST_F(UserWordFileTest, ADirectoryWithoutRoomForTheNewFileLeavesTheFileAsItWas)
{
    // The file may be written, its directory not: it is never written over in place. Run as an
    // ordinary user, since root writes into any directory.
    write_bytes(dir.file("12.DIC"), "BEE\nMOOSE\n");
    ASSERT_EQ(::chmod(dir.file("12.DIC").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    // The child gives up root for good, which the parent could not undo in itself; it needs its
    // rights to restore the directory.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is changed first, since after setuid the process may no longer change it. Exit
        // code 2 makes the test fail rather than run with root's rights.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        std::string word = "gnu";
        ::_exit(add_user_word(engine, word).result == AddResult::failed ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Comes before the assertions on the result, because ScratchDir cannot delete the entries of a
    // directory it may not write to.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(user_file(), "BEE\nMOOSE\n");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"12.DIC", "SCRIVLET.DIC"}));
}

TEST_F(UserWordFileTest, AFailedFirstAddLeavesNoFile)
{
    {
        // GNU and its line end take 4 bytes, so a limit of 2 cuts off even a file of one word.
        const FileSizeLimit limit(2);
        EXPECT_EQ(add("gnu"), AddResult::failed);
    }
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"SCRIVLET.DIC"}));
}

TEST_F(UserWordFileTest, AFileThatCannotBeMadeIsAFailure)
{
    engine.user_word_path = dir.file("missing/12.DIC");
    std::string word = "gnu";
    const UserWordAdd outcome = add_user_word(engine, word);
    EXPECT_EQ(outcome.result, AddResult::failed);
    EXPECT_FALSE(outcome.error.empty());
}

TEST_F(UserWordFileTest, AFifoInPlaceOfTheFileIsAFailureNotAWait)
{
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a
    // plain open would hang the test.
    ASSERT_EQ(::mkfifo(dir.file("12.DIC").c_str(), 0666), 0);
    std::string word = "gnu";
    const UserWordAdd outcome = add_user_word(engine, word);
    EXPECT_EQ(outcome.result, AddResult::failed);
    EXPECT_NE(outcome.error.find("not a regular file"), std::string::npos) << outcome.error;
}

// The same caller on two nodes adding words at the same moment: no word is lost.
TEST_F(UserWordFileTest, TwoNodesAddingAtOnceKeepEveryWord)
{
    // Set before the forks so that both children inherit it; a wait the engine asks for then
    // really gives the other process time.
    engine.sleep = [](uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    constexpr int words_each = 40;
    // Node 1 with i = 27 gives WBBB: B for the node, then 27 / 26 = 1 and 27 % 26 = 1. Rising i
    // gives rising words, and node 0's words all sort before node 1's.
    const auto word_of = [](int node, int i) {
        return std::string("W") + static_cast<char>('A' + node) + static_cast<char>('A' + i / 26) +
               static_cast<char>('A' + i % 26);
    };
    pid_t children[2];
    for (int node = 0; node < 2; ++node) {
        children[node] = ::fork();
        ASSERT_GE(children[node], 0);
        if (children[node] == 0) {
            // Expectations that fail in a child would not reach the parent's test result, so the
            // child counts failures and reports them by its exit status.
            int failures = 0;
            for (int i = 0; i < words_each; ++i) {
                std::string word = word_of(node, i);
                failures += add_user_word(engine, word).result == AddResult::added ? 0 : 1;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Word order puts the two runs one after the other however the additions interleaved, so the
    // file can be compared whole.
    std::string expected;
    for (int node = 0; node < 2; ++node)
        for (int i = 0; i < words_each; ++i)
            expected += word_of(node, i) + "\n";
    EXPECT_EQ(user_file(), expected);
}
} // namespace
