// The draft file: what it keeps, that a damaged one is refused whole, and the directory it is
// kept in, which another user of the system can neither plant a file or link in nor swap.
#include "door/save/draft_directory.h"
#include "door/save/draft_file.h"
#include "door/save/drafts.h"
#include "door/testing/lifecycle_temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

Draft sample_draft()
{
    Draft draft;
    draft.user_number = 12;
    draft.written = 1766570400;
    draft.header.from = "Jo Caller";
    draft.header.to = "All";
    draft.header.subject = "Re: the meeting";
    draft.header.area = "General";
    draft.header.private_message = true;
    draft.cursor.line = 1;
    draft.cursor.column = 4;
    draft.cursor.top_line = 0;
    // The explicit length of 34 takes in the 33 written characters and the literal's terminating
    // zero, so a zero byte at the end of the text must survive too. The literal is split after
    // \x01 because B is a hex digit and would be read as part of the escape.
    draft.text = std::string("First line \x01" "Bred\nsecond\r\nthird \xff\n", 34);
    return draft;
}

TEST(DraftFile, KeepsTextHeaderAndCursor)
{
    const Draft written = sample_draft();
    const std::string bytes = draft_file_bytes(written);
    EXPECT_EQ(bytes.substr(0, 8), "SCRVDRFT");
    // The strings are stored at their bare length, without terminators or padding: 9, 3, 15 and 7
    // are the lengths of from, to, subject and area.
    EXPECT_EQ(bytes.size(), draft_head_size + 9 + 3 + 15 + 7 + written.text.size());
    Draft read;
    ASSERT_EQ(read_draft_bytes(bytes, 12, read), DraftCheck::sound);
    EXPECT_EQ(read.text, written.text);
    EXPECT_EQ(read.written, written.written);
    EXPECT_EQ(read.header.from, "Jo Caller");
    EXPECT_EQ(read.header.to, "All");
    EXPECT_EQ(read.header.subject, "Re: the meeting");
    EXPECT_EQ(read.header.area, "General");
    EXPECT_TRUE(read.header.private_message);
    EXPECT_EQ(read.cursor.line, 1);
    EXPECT_EQ(read.cursor.column, 4);
    EXPECT_EQ(read.user_number, 12);
}

// Whatever happened to the file, it is refused whole: nothing of it is taken.
TEST(DraftFile, DamagedFilesAreRefusedWhole)
{
    const std::string sound = draft_file_bytes(sample_draft());
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Flips one bit in a copy and keeps the length, so only a check of the content can notice it.
    // At offset 0, S (0x53) becomes s (0x73).
    auto flipped = [&](size_t offset) {
        std::string bytes = sound;
        bytes[offset] = static_cast<char>(bytes[offset] ^ 0x20);
        return bytes;
    };
    // The first four cases have a wrong length, the flipped ones the right length with one wrong
    // byte. From and to fill 9 + 3 = 12 bytes after the head, so the head size plus 13 is the
    // second letter of the subject, where e becomes E.
    const Case cases[] = {
        {"empty", ""},
        {"the head cut", sound.substr(0, 20)},
        {"the text cut", sound.substr(0, sound.size() - 1)},
        {"grown", sound + "x"},
        {"the magic", flipped(0)},
        {"the version", flipped(8)},
        {"the cursor", flipped(26)},
        {"a length", flipped(32)},
        {"the checksum", flipped(41)},
        {"the subject", flipped(draft_head_size + 13)},
        {"the text", flipped(sound.size() - 3)},
        {"another program's file", std::string(200, 'x')},
    };
    for (const Case& c : cases) {
        Draft read;
        // The marker shows that a refused read leaves the reader's draft as it was, not half
        // filled.
        read.text = "untouched";
        EXPECT_EQ(read_draft_bytes(c.bytes, 12, read), DraftCheck::damaged) << c.what;
        EXPECT_EQ(read.text, "untouched") << c.what;
    }
}

TEST(DraftFile, AnotherUsersDraftIsNotTheCallers)
{
    Draft read;
    // These bytes are sound; only the asking user differs, 7 against the stored 12. That has its
    // own result, so it cannot be mistaken for damage, and the text is still not handed over.
    EXPECT_EQ(read_draft_bytes(draft_file_bytes(sample_draft()), 7, read), DraftCheck::other_user);
    EXPECT_TRUE(read.text.empty());
}

TEST(DraftFile, Crc32)
{
    EXPECT_EQ(crc32_of(""), 0u);
    EXPECT_EQ(crc32_of("123456789"), 0xCBF43926u) << "the check value of CRC-32";
    // The second argument is the checksum of the bytes before, so 1234 followed by 56789 must give
    // the same value as 123456789 in one go.
    EXPECT_EQ(crc32_of("56789", crc32_of("1234")), 0xCBF43926u) << "in pieces";
}

TEST(DraftFile, NamesByUserNumber)
{
    EXPECT_EQ(draft_file_name(12, DraftSlot::newest), "12.DRF");
    EXPECT_EQ(draft_file_name(12, DraftSlot::declined), "12.DRO");
    EXPECT_EQ(draft_file_name(7, DraftSlot::damaged), "7.BAD");
}

// ---- The directory ------------------------------------------------------------------------

std::string draft_dir(const LifecycleTempDir& dir)
{
    return dir.file("DRAFTS/");
}

// Gives the permission bits without the file type. lstat looks at a link itself, not at its
// target, and info starts as zeros, so a missing path gives mode 0 and fails the comparison.
mode_t mode_of(const std::string& path)
{
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(DraftDirectory, MadeForTheDoorsUserAlone)
{
    LifecycleTempDir dir;
    const DraftDirectory made = DraftDirectory::open(draft_dir(dir), true);
    ASSERT_TRUE(made.valid()) << made.problem();
    EXPECT_EQ(mode_of(dir.file("DRAFTS")), 0700u);
    std::string error;
    ASSERT_TRUE(made.write("12.DRF", "bytes", error)) << error;
    EXPECT_EQ(mode_of(dir.file("DRAFTS/12.DRF")), 0600u);
    EXPECT_EQ(dir.read("DRAFTS/12.DRF"), "bytes");
    const std::vector<std::string> only = {"12.DRF"};
    std::vector<std::string> names;
    // The iterator leaves out only the entries . and .., so a forgotten temporary would be listed
    // even if its name began with a dot.
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("DRAFTS")))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, only) << "no temporary file is left";

    // With false, a missing directory is an invalid result and is not made.
    EXPECT_FALSE(DraftDirectory::open(dir.file("missing/"), false).valid());
    EXPECT_FALSE(dir.exists("missing"));
}

// A directory that others may write, or that is a link, is not used: another user could plant
// a draft in it, or a link for the door to write through.
TEST(DraftDirectory, RefusedWhenOthersCouldChangeIt)
{
    LifecycleTempDir dir;
    // The mode is set by chmod after creation because the umask could have taken the write bits
    // away, and then nothing would be there to refuse.
    std::filesystem::create_directory(dir.file("open"));
    ::chmod(dir.file("open").c_str(), 0777);
    const DraftDirectory open = DraftDirectory::open(dir.file("open/"), true);
    EXPECT_FALSE(open.valid());
    EXPECT_EQ(open.problem(), dir.file("open") + " can be written by other users");

    ::chmod(dir.file("open").c_str(), 0770);
    EXPECT_FALSE(DraftDirectory::open(dir.file("open"), true).valid()) << "nor its group";

    if (::geteuid() == 0) {
        // Only root can give a directory to another user.
        std::filesystem::create_directory(dir.file("theirs"));
        ::chmod(dir.file("theirs").c_str(), 0700);
        // The mode is already 0700, so ownership is the only thing left to refuse. The owner just
        // has to be someone other than root, who runs this part.
        ASSERT_EQ(::chown(dir.file("theirs").c_str(), 65534, 65534), 0);
        const DraftDirectory theirs = DraftDirectory::open(dir.file("theirs"), true);
        EXPECT_FALSE(theirs.valid());
        EXPECT_EQ(theirs.problem(), dir.file("theirs") + " belongs to another user");
    }

    // The target is private and belongs to the current user, so it would pass by itself; the
    // refusal can come only from reaching it through the link. A path ending in a slash makes the
    // system follow a link, so the slash must be off before the check.
    std::filesystem::create_directory(dir.file("real"));
    ::chmod(dir.file("real").c_str(), 0700);
    std::filesystem::create_directory_symlink(dir.file("real"), dir.file("link"));
    const DraftDirectory link = DraftDirectory::open(dir.file("link/"), true);
    EXPECT_FALSE(link.valid()) << "a final slash does not get it past the link";
    EXPECT_NE(link.problem().find("symbolic link"), std::string::npos) << link.problem();
}

TEST(DraftDirectory, ALinkInItIsNeitherReadNorWrittenThrough)
{
    LifecycleTempDir dir;
    const DraftDirectory drafts = DraftDirectory::open(draft_dir(dir), true);
    ASSERT_TRUE(drafts.valid());
    dir.write("secret", "someone else's words");
    std::filesystem::create_symlink(dir.file("secret"), dir.file("DRAFTS/12.DRF"));
    std::string out;
    std::time_t modified = 0;
    EXPECT_EQ(drafts.read("12.DRF", out, 1000, modified), DraftDirectory::Read::refused);
    EXPECT_TRUE(out.empty());

    std::string error;
    // Writing does not follow the link: the name 12.DRF ends up as a regular file of its own, and
    // the file the link pointed to keeps its words.
    ASSERT_TRUE(drafts.write("12.DRF", "the caller's draft", error)) << error;
    EXPECT_EQ(dir.read("secret"), "someone else's words") << "the link itself was replaced";
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file("DRAFTS/12.DRF")));

    // A second name for a file (a hard link) is no draft of the caller's either.
    ASSERT_EQ(::link(dir.file("DRAFTS/12.DRF").c_str(), dir.file("DRAFTS/13.DRF").c_str()), 0);
    // A hard link is a regular file, so a check for symbolic links alone would let 13.DRF through;
    // what sets it apart is its link count, now 2. A name that does not exist gives missing, not
    // refused.
    EXPECT_EQ(drafts.read("13.DRF", out, 1000, modified), DraftDirectory::Read::refused);
    EXPECT_EQ(drafts.read("14.DRF", out, 1000, modified), DraftDirectory::Read::missing);
    EXPECT_EQ(drafts.read("12.DRF", out, 5, modified), DraftDirectory::Read::refused)
        << "longer than the limit";
}

// Sets access and modification time to the given number of seconds before now. Without
// AT_SYMLINK_NOFOLLOW a link's target would be changed instead of the link.
void set_age(const std::string& path, std::time_t now, std::time_t seconds)
{
    const std::time_t then = now - seconds;
    const timespec times[2] = {{then, 0}, {then, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// Start-up removes drafts older than the days set and temporaries an hour old, and nothing else.
TEST(DraftDirectory, OldDraftsAndTemporariesGo)
{
    LifecycleTempDir dir;
    DoorSettings settings;
    settings.external_dir = dir.path();
    settings.draft_days = 7;
    // The first call makes the directory and fills in draft_dir, so that files can be put there;
    // the second call below does the clearing that is tested.
    ASSERT_EQ(prepare_draft_directory(settings, std::time(nullptr)), "");
    EXPECT_EQ(settings.draft_dir, dir.file("DRAFTS/"));
    const std::time_t now = std::time(nullptr);
    const std::time_t day = 24 * 3600;
    // With a limit of 7 days, 8 days is too old and 6 is not. Of the temporaries, 7200 seconds is
    // past the hour and 60 is not. The last two are 30 days old but stay, because their names are
    // not those of drafts or temporaries.
    const struct {
        const char* name;
        std::time_t age;
        bool stays;
    } files[] = {
        {"1.DRF", 8 * day, false},      {"2.DRO", 8 * day, false},   {"3.BAD", 8 * day, false},
        {"4.DRF", 6 * day, true},       {".5.DRF.abc123", 7200, false},
        {".6.DRF.abc123", 60, true},    {"notes.txt", 30 * day, true}, {"7.DRF.old", 30 * day, true},
    };
    for (const auto& file : files) {
        dir.write("DRAFTS/" + std::string(file.name), "x");
        set_age(dir.file("DRAFTS/" + std::string(file.name)), now, file.age);
    }
    ASSERT_EQ(prepare_draft_directory(settings, now), "");
    for (const auto& file : files)
        EXPECT_EQ(dir.exists("DRAFTS/" + std::string(file.name)), file.stays) << file.name;
}

TEST(DraftDirectory, NoDraftsWhenTheDirectoryCannotBeUsedOrTheDaysAreNone)
{
    LifecycleTempDir dir;
    DoorSettings none;
    none.external_dir = dir.path();
    none.draft_days = 0;
    EXPECT_EQ(prepare_draft_directory(none, std::time(nullptr)), "");
    EXPECT_EQ(none.draft_dir, "");
    EXPECT_FALSE(dir.exists("DRAFTS"));

    // The external files directory cannot take DRAFTS/: no drafts, and no word of it at every
    // start; a directory the sysop named is another matter.
    DoorSettings unwritable;
    unwritable.external_dir = dir.file("no/such/place/");
    EXPECT_EQ(prepare_draft_directory(unwritable, std::time(nullptr)), "");
    EXPECT_EQ(unwritable.draft_dir, "");
    DoorSettings unusable;
    unusable.draft_dir = dir.file("no/such/place/");
    // A directory named in the settings that cannot be used gives a message with its path, and
    // draft_dir is emptied, which leaves the run without drafts.
    const std::string problem = prepare_draft_directory(unusable, std::time(nullptr));
    EXPECT_NE(problem.find(dir.file("no/such/place")), std::string::npos) << problem;
    EXPECT_EQ(unusable.draft_dir, "");

    // A directory named in draft_dir wins over the external files directory: it is made if
    // missing, and no DRAFTS appears beside it.
    DoorSettings chosen;
    chosen.external_dir = dir.path();
    chosen.draft_dir = dir.file("mine/");
    EXPECT_EQ(prepare_draft_directory(chosen, std::time(nullptr)), "");
    EXPECT_EQ(chosen.draft_dir, dir.file("mine/"));
    EXPECT_TRUE(dir.exists("mine"));
    EXPECT_FALSE(dir.exists("DRAFTS"));
}

} // namespace
