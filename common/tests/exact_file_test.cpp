// Files under their exact names: a name differing only in letter case is never read, written or
// removed in place of the one asked for.
#include "common/exact_file.h"

#include "common/tests/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <utime.h>

namespace {

void set_mtime(const std::string& path, time_t seconds)
{
    const utimbuf times{seconds, seconds};
    ::utime(path.c_str(), &times);
}

TEST(ExactFile, OtherCaseIsNeverTaken)
{
    TempDir dir;
    write_bytes(dir / "MSGTMP", "stale");
    const std::string wanted = dir / "msgtmp";
    EXPECT_FALSE(exact_file_exists(wanted));
    EXPECT_FALSE(open_exact(wanted, FileAccess::read_binary, {}).valid());
    EXPECT_FALSE(remove_exact(wanted));

    std::string error;
    ASSERT_TRUE(replace_exact(wanted, "fresh", error)) << error;
    EXPECT_EQ(read_bytes(wanted), "fresh");
    EXPECT_EQ(read_bytes(dir / "MSGTMP"), "stale");
    struct stat info {};
    ASSERT_EQ(::stat(wanted.c_str(), &info), 0);
    EXPECT_GT(info.st_mtime, 1000) << "the file's own time, not the placeholder's";
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);

    ASSERT_TRUE(replace_exact(wanted, "again", error)) << error;
    EXPECT_EQ(read_bytes(wanted), "again");
    FileHandle file = open_exact(wanted, FileAccess::read_binary, {});
    std::string read;
    ASSERT_TRUE(file.valid());
    file.read_all(read);
    EXPECT_EQ(read, "again");
    EXPECT_TRUE(remove_exact(wanted));
    EXPECT_TRUE(exact_file_exists(dir / "MSGTMP"));
}

TEST(ExactFile, ReplaceWithoutAnyOtherNameIsAPlainReplace)
{
    TempDir dir;
    std::string error;
    ASSERT_TRUE(replace_exact(dir / "msgtmp", "new", error)) << error;
    EXPECT_EQ(read_bytes(dir / "msgtmp"), "new");
    EXPECT_FALSE(replace_exact(dir / "missing/msgtmp", "x", error));
    EXPECT_FALSE(error.empty());
}

// A directory where nothing can be created: the other name is not written instead.
TEST(ExactFile, FailedReplaceLeavesTheOtherNameAlone)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write into a read-only directory";
    TempDir dir;
    write_bytes(dir / "MSGTMP", "stale");
    ::chmod(dir.path().c_str(), 0555);
    std::string error;
    EXPECT_FALSE(replace_exact(dir / "msgtmp", "fresh", error));
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(read_bytes(dir / "MSGTMP"), "stale");
    EXPECT_FALSE(exact_file_exists(dir / "msgtmp"));
}

// What another user may plant in a node directory: a link (to a file elsewhere, to /dev/zero, to
// nothing) is no file to read, and a save gives the name a regular file of its own without
// writing through it; a FIFO is replaced the same way, never written into. A link among the
// directories of the path is followed as ever.
TEST(ExactFile, PlantedLinksAndFifosAreNeverReadOrWrittenThrough)
{
    TempDir dir;
    write_bytes(dir / "secret", "another user's mail");
    std::filesystem::create_directory(dir / "real-node");
    std::filesystem::create_directory_symlink(dir / "real-node", dir / "node");
    const std::string node = dir / "node/";
    const struct {
        const char* name;
        std::string target; // "" for a FIFO
    } planted[] = {
        {"to a file", dir / "secret"},
        {"to a device", "/dev/zero"},
        {"dangling", dir / "missing"},
        {"a FIFO", ""},
    };
    for (const auto& c : planted) {
        SCOPED_TRACE(c.name);
        const std::string msgtmp = node + "MSGTMP";
        std::filesystem::remove(msgtmp);
        if (c.target.empty())
            ASSERT_EQ(::mkfifo(msgtmp.c_str(), 0666), 0);
        else
            std::filesystem::create_symlink(c.target, msgtmp);
        EXPECT_TRUE(exact_file_exists(msgtmp));
        std::string read;
        EXPECT_FALSE(read_exact_file(msgtmp, FileAccess::read_binary, {}, read, 1024));
        EXPECT_FALSE(open_exact(msgtmp, FileAccess::append_text, {}).valid());

        std::string error;
        ASSERT_TRUE(replace_exact(msgtmp, "the caller's reply", error)) << error;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(msgtmp)));
        EXPECT_EQ(read_bytes(msgtmp), "the caller's reply");
        EXPECT_EQ(read_bytes(dir / "secret"), "another user's mail");
        EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
        ASSERT_TRUE(read_exact_file(msgtmp, FileAccess::read_binary, {}, read, 1024));
        EXPECT_EQ(read, "the caller's reply");
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "node")) << "the node directory's link stays";
    std::filesystem::create_symlink(node + "MSGTMP", node + "msginf");
    EXPECT_EQ(newest_matching_file(node, "MSGINF"), "") << "a link is no MSGINF";
    EXPECT_TRUE(remove_exact(node + "msginf"));
    EXPECT_TRUE(std::filesystem::exists(node + "MSGTMP")) << "the link goes, not what it names";
}

TEST(ExactFile, NewestMatchingFile)
{
    TempDir dir;
    const std::string directory = dir.path() + "/";
    EXPECT_EQ(newest_matching_file(directory, "MSGINF"), "");
    write_bytes(dir / "MSGINF", "old");
    write_bytes(dir / "msginf", "new");
    write_bytes(dir / "MsgInf", "newer still, but a directory wins nothing");
    set_mtime(dir / "MSGINF", 1000);
    set_mtime(dir / "msginf", 3000);
    set_mtime(dir / "MsgInf", 2000);
    EXPECT_EQ(newest_matching_file(directory, "MSGINF"), directory + "msginf");
    set_mtime(dir / "msginf", 2000);
    EXPECT_EQ(newest_matching_file(directory, "msginf"), directory + "MsgInf")
        << "of equal times the first in byte order";
    std::filesystem::create_directory(dir / "MSGINF2");
    EXPECT_EQ(newest_matching_file(directory, "msginf2"), "") << "only files count";
}

} // namespace
