// The spell check of the real door in a pseudo-terminal: a misspelled word corrected from the pick
// list and the message saved, a word added to the caller's personal word file, a check that
// goes on with the personal words alone when the dictionary can neither be opened nor created,
// and the suggestions of -SMARTSPELL.
// The caller runs locally without a drop file, so the personal word file is 1.DIC.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

using namespace std::chrono_literals;

namespace {
constexpr auto start_limit = 10s;
const std::string external_dir = "dict/"; // relative to the door's working directory
const std::string shipped_dictionary = std::string(SCRIV_BINARY_DIR) + "/share/SCRIVLET.DIC";
// Made only when the word frequency package was installed; -SMARTSPELL works without it.
const std::string shipped_frequency_list = std::string(SCRIV_BINARY_DIR) + "/share/SCRIVLET.FRQ";

// A node whose external files directory holds the shipped dictionary (when asked).
void set_up(DoorNode& node, bool with_dictionary)
{
    ConfigValues config;
    config.external_dir = external_dir;
    node.write_config(config);
    node.write_msginf("Jo Caller", "All", "Spelling");
    std::filesystem::create_directories(node.dir.file(external_dir));
    if (with_dictionary)
        std::filesystem::copy_file(shipped_dictionary, node.dir.file(external_dir + "SCRIVLET.DIC"));
}

// Takes the write permission from a directory, and gives it back at the end so that the
// directory can be removed.
class ReadOnlyDirectory {
public:
    explicit ReadOnlyDirectory(std::string path) : path_(std::move(path))
    {
        std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    ~ReadOnlyDirectory() { std::filesystem::permissions(path_, std::filesystem::perms::owner_all); }
    ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
    ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

private:
    std::string path_;
};

// The pick list row that offers the word, as " n" before " - Word"; "" when none does.
std::string number_of(const DoorSession& run, const std::string& word)
{
    for (int row = 10; row <= 19; ++row) {
        const std::string text = run.row(row);
        const size_t at = text.find(" - " + word);
        if (at != std::string::npos && at >= 2)
            return text.substr(at - 2, 2);
    }
    return "";
}
} // namespace

TEST(SpellEndToEnd, MisspelledWordCorrectedFromThePickListAndSaved)
{
    DoorNode node;
    set_up(node, true);
    DoorSession run(node.local_launch(), 25, 80, true);
    ASSERT_TRUE(run.step("", "CTRL+U=Quote", start_limit));
    ASSERT_TRUE(run.step("My freind wrote to me.", "me."));
    ASSERT_TRUE(run.step("\x0b", " SpellChk Command : "));
    EXPECT_EQ(run.row(3).substr(0, 22), "My freind wrote to me.");
    EXPECT_NE(run.row(8).find(" Pick List"), std::string::npos);
    const std::string number = number_of(run, "Friend");
    ASSERT_NE(number, "") << "Friend is not offered:\n" << run.screen();
    ASSERT_TRUE(run.step("c", " Enter Correction (or number from pick list) : "));
    // The only misspelled word is corrected: the check ends and the editor comes back.
    ASSERT_TRUE(run.step(number + "\r", "My friend wrote to me."));
    // Ctrl-O: the save question comes after everything drawn before it.
    ASSERT_TRUE(run.step("\x0f", " Save message and quit? "));
    EXPECT_NE(run.row(2).find(" Save message and quit? "), std::string::npos);
    EXPECT_EQ(run.row(3).substr(0, 22), "My friend wrote to me.");
    EXPECT_EQ(run.row(10).find("Friend"), std::string::npos); // the pick list is gone
    run.keys("y");
    EXPECT_EQ(run.door().wait(5s), 0);
    EXPECT_EQ(node.dir.read("node/MSGTMP").substr(0, 24), "My friend wrote to me.\r\n");
}

TEST(SpellEndToEnd, AddedWordGoesToThePersonalWordFile)
{
    DoorNode node;
    set_up(node, true);
    DoorSession run(node.local_launch(), 25, 80, true);
    ASSERT_TRUE(run.step("", "CTRL+U=Quote", start_limit));
    ASSERT_TRUE(run.step("Scrivlet checks words.", "words."));
    ASSERT_TRUE(run.step("\x0b", " SpellChk Command : "));
    ASSERT_TRUE(run.step("a", "Title : Spelling"));
    EXPECT_EQ(node.dir.read(external_dir + "1.DIC"), "SCRIVLET\n");
    // From then on the word is known.
    ASSERT_TRUE(run.step("\x0b", " All words spelled correctly, press any key to return to editor."));
    ASSERT_TRUE(run.step(" ", "Title : Spelling"));
    EXPECT_EQ(run.save(), 0);
}

// SCRIVLET.DIC is a link to a directory that does not exist, in an external files directory
// without write permission: the dictionary can neither be opened nor created (the link keeps it
// so also when the tests run as root, for whom the permission does not count).
TEST(SpellEndToEnd, UnusableDictionaryStillChecksThePersonalWords)
{
    DoorNode node;
    set_up(node, false);
    node.dir.write(external_dir + "1.DIC", "ZORBLY\n");
    const std::string dictionary_dir = node.dir.file(external_dir);
    std::filesystem::create_symlink(dictionary_dir + "missing/SCRIVLET.DIC", dictionary_dir + "SCRIVLET.DIC");
    const ReadOnlyDirectory read_only(dictionary_dir);
    DoorSession run(node.local_launch(), 25, 80, true);
    ASSERT_TRUE(run.step("", "CTRL+U=Quote", start_limit));
    ASSERT_TRUE(run.step("Zorbly wrold", "wrold"));
    ASSERT_TRUE(run.step("\x0b", " Dictionary not available, checking user dictionary only."));
    ASSERT_TRUE(run.step("", " SpellChk Command : "));
    EXPECT_NE(run.row(10).find("<< NO WORDS FOUND >>"), std::string::npos) << run.row(10);
    ASSERT_TRUE(run.step("c", " Enter Correction (or number from pick list) : "));
    // Without the dictionary the correction itself is unknown too: it is shown again, then Q.
    ASSERT_TRUE(run.step("world\r", " SpellChk Command : "));
    ASSERT_TRUE(run.step("q", "Title : Spelling"));
    EXPECT_EQ(run.save(), 0);
    EXPECT_EQ(node.dir.read("node/MSGTMP").substr(0, 14), "Zorbly world\r\n");
    EXPECT_FALSE(std::filesystem::exists(dictionary_dir + "missing"));
}

// A remote caller over pipes (DOOR.SYS of user 7): a word without suggestions added to the
// personal word file 7.DIC, one corrected from the pick list, one skipped for the rest of the check.
TEST(SpellEndToEnd, RemoteCallerAddsCorrectsAndSkips)
{
    DoorNode node;
    set_up(node, true);
    node.write_door_sys(38400, 10, 30, 25);
    DoorSession caller(node.remote_launch(), 25, 80, false);
    ASSERT_TRUE(caller.wait_for("CTRL+U=Quote", start_limit));
    ASSERT_TRUE(caller.step("Zqxwv freind qzzv.", "qzzv."));
    ASSERT_TRUE(caller.step("\x0b", " SpellChk Command : "));
    EXPECT_NE(caller.row(10).find("<< NO WORDS FOUND >>"), std::string::npos) << caller.screen();
    ASSERT_TRUE(caller.step("a", " - Friend"));
    EXPECT_EQ(node.dir.read(external_dir + "7.DIC"), "ZQXWV\n");
    const std::string number = number_of(caller, "Friend");
    ASSERT_TRUE(caller.step("c", " Enter Correction (or number from pick list) : "));
    ASSERT_TRUE(caller.step(number + "\r", "<< NO WORDS FOUND >>"));
    EXPECT_EQ(caller.row(3).substr(0, 18), "Zqxwv friend qzzv.");
    ASSERT_TRUE(caller.step("k", "Title : Spelling"));
    EXPECT_EQ(caller.save(), 0);
    EXPECT_EQ(node.dir.read("node/MSGTMP").substr(0, 20), "Zqxwv friend qzzv.\r\n");
}

// -SMARTSPELL, with the frequency list copied in lower case as a sysop may: "recieve" offers
// "Receive" first, and choosing it corrects the text.
TEST(SpellEndToEnd, SmartSpellOffersTheWordMeantFirst)
{
    DoorNode node;
    set_up(node, true);
    if (std::filesystem::exists(shipped_frequency_list))
        std::filesystem::copy_file(shipped_frequency_list, node.dir.file(external_dir + "scrivlet.frq"));
    LaunchOptions launch = node.local_launch();
    launch.arguments.push_back("-SMARTSPELL");
    DoorSession run(launch, 25, 80, true);
    ASSERT_TRUE(run.step("", "CTRL+U=Quote", start_limit));
    ASSERT_TRUE(run.step("I recieve mail.", "mail."));
    ASSERT_TRUE(run.step("\x0b", " SpellChk Command : "));
    EXPECT_EQ(run.row(10).substr(0, 17), "      1 - Receive") << run.screen();
    ASSERT_TRUE(run.step("c", " Enter Correction (or number from pick list) : "));
    ASSERT_TRUE(run.step("1\r", "I receive mail."));
    EXPECT_EQ(run.save(), 0);
    EXPECT_EQ(node.dir.read("node/MSGTMP").substr(0, 17), "I receive mail.\r\n");
}

// -? lists the option after the door's usual ones.
TEST(SpellEndToEnd, HelpListsSmartSpellAfterTheUsualOptions)
{
    DoorNode node;
    set_up(node, false);
    LaunchOptions launch = node.local_launch();
    launch.arguments = {"-?"};
    launch.link = Link::pipes;
    DoorProcess door(launch);
    EXPECT_EQ(door.wait(start_limit), 1);
    door.read_for(std::chrono::milliseconds(0));
    const std::string printed = door.output();
    const size_t location = printed.find(" -LOCATION x      - Location from which user is calling.");
    const size_t smart = printed.find(" -SMARTSPELL      - Spelling suggestions ranked by the word most likely meant.");
    ASSERT_NE(location, std::string::npos) << printed;
    ASSERT_NE(smart, std::string::npos) << printed;
    EXPECT_LT(location, smart);
}
