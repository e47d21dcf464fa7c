// Files under their exact names: a name differing only in letter case is never read, written or
// removed in place of the one asked for.
#include "common/exact_file.h"

#include "common/tests/temp_dir.h"

#include <gtest/gtest.h>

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
