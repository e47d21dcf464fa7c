#include "common/file_io.h"

#include "common/tests/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace {

struct CountingSleeper {
    std::vector<uint32_t> calls;
    std::function<void()> on_call;
    Sleeper sleeper()
    {
        return [this](uint32_t ms) {
            calls.push_back(ms);
            if (on_call)
                on_call();
        };
    }
};

const Sleeper no_sleep = [](uint32_t) {};

std::string read_in_pieces(const std::string& path, long piece)
{
    FileHandle file = open_shared(path, FileAccess::read_text, no_sleep);
    EXPECT_TRUE(file.valid());
    std::string out;
    std::vector<char> buffer(static_cast<size_t>(piece));
    long count;
    while ((count = file.read(buffer.data(), piece)) > 0)
        out.append(buffer.data(), static_cast<size_t>(count));
    EXPECT_EQ(count, 0);
    return out;
}

time_t mtime_of(const std::string& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mtim.tv_sec;
}

mode_t mode_of(const std::string& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

size_t entries_in(const std::string& dir)
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir))
        ++count;
    return count;
}

} // namespace

TEST(TextMode, ReadingTurnsCrLfIntoLfAndStopsAtCtrlZ)
{
    TempDir dir;
    const struct {
        std::string raw;
        std::string text;
    } cases[] = {
        {"one\r\ntwo\r\n", "one\ntwo\n"},
        {"lone\rcr\r", "lone\rcr\r"},         // CR without LF stays, also at the very end
        {"a\r\r\nb", "a\r\nb"},               // CR CR LF: the first CR is plain
        {"end\r\n\x1A" "after", "end\n"},        // Ctrl-Z ends the read
        {"cr\r\x1A", "cr\r"},                 // a CR held back before Ctrl-Z still arrives
        {"\x1A", ""},
        {"bare\nlf", "bare\nlf"},
    };
    for (const auto& c : cases) {
        write_bytes(dir / "t.txt", c.raw);
        for (const long piece : {1L, 2L, 3L, 4096L})
            EXPECT_EQ(read_in_pieces(dir / "t.txt", piece), c.text) << c.raw << " by " << piece;
    }
}

TEST(TextMode, CrLfAcrossTheBlockBoundary)
{
    TempDir dir;
    // CR as the last byte of the first 4096-byte block, LF as the first of the next; then a CR
    // at the end of the second block followed by a plain letter.
    std::string raw(4095, 'x');
    raw += "\r\n";
    raw += std::string(4096 - 2, 'y');
    raw += "\rz";
    std::string expected(4095, 'x');
    expected += "\n";
    expected += std::string(4094, 'y');
    expected += "\rz";
    write_bytes(dir / "big.txt", raw);
    for (const long piece : {4096L, 4095L, 1000L, 8192L, 1L})
        EXPECT_EQ(read_in_pieces(dir / "big.txt", piece), expected) << "by " << piece;

    std::string all;
    ASSERT_TRUE(read_file(dir / "big.txt", FileAccess::read_text, no_sleep, all));
    EXPECT_EQ(all, expected);
    ASSERT_TRUE(read_file(dir / "big.txt", FileAccess::read_binary, no_sleep, all));
    EXPECT_EQ(all, raw);
}

TEST(TextMode, WritingTurnsLfIntoCrLfAndAppendAddsAtTheEnd)
{
    TempDir dir;
    {
        FileHandle file = open_shared(dir / "out.txt", FileAccess::write_text_create, no_sleep);
        ASSERT_TRUE(file.valid());
        EXPECT_TRUE(file.write("a\nb\n"));
    }
    {
        FileHandle file = open_shared(dir / "out.txt", FileAccess::append_text, no_sleep);
        ASSERT_TRUE(file.valid());
        EXPECT_TRUE(file.write("tag\n"));
    }
    EXPECT_EQ(read_bytes(dir / "out.txt"), "a\r\nb\r\ntag\r\n");
    EXPECT_FALSE(open_shared(dir / "missing.txt", FileAccess::append_text, no_sleep).valid());

    // Create and truncate: a shorter binary file replaces the content.
    {
        FileHandle file = open_shared(dir / "out.txt", FileAccess::write_binary_create, no_sleep);
        ASSERT_TRUE(file.valid());
        EXPECT_TRUE(file.write("x\n"));
    }
    EXPECT_EQ(read_bytes(dir / "out.txt"), "x\n");
}

TEST(OpenShared, CreatedFileHasReadWriteLessUmask)
{
    TempDir dir;
    const mode_t old_mask = ::umask(027);
    { FileHandle file = open_shared(dir / "new", FileAccess::write_binary_create, no_sleep); }
    ::umask(old_mask);
    EXPECT_EQ(mode_of(dir / "new"), 0640u);
}

TEST(OpenShared, RetriesWhileAnotherOpenHoldsTheLock)
{
    TempDir dir;
    write_bytes(dir / "shared", "data");
    FileHandle writer = open_shared(dir / "shared", FileAccess::append_text, no_sleep);
    ASSERT_TRUE(writer.valid());

    // Held for good: 200 retries, the 190 after the 10th each after a 50 ms wait.
    CountingSleeper held;
    EXPECT_FALSE(open_shared(dir / "shared", FileAccess::read_binary, held.sleeper()).valid());
    EXPECT_EQ(held.calls, std::vector<uint32_t>(190, 50));

    // A writer that has to wait never truncates the file it could not lock.
    CountingSleeper blocked;
    EXPECT_FALSE(
        open_shared(dir / "shared", FileAccess::write_binary_create, blocked.sleeper()).valid());
    EXPECT_EQ(read_bytes(dir / "shared"), "data");

    // Released during the waits: the open then succeeds.
    CountingSleeper released;
    released.on_call = [&] {
        if (released.calls.size() == 3)
            writer.close();
    };
    FileHandle reader = open_shared(dir / "shared", FileAccess::read_binary, released.sleeper());
    EXPECT_TRUE(reader.valid());
    EXPECT_EQ(released.calls.size(), 3u);

    // Readers share: a second reader gets in at once.
    CountingSleeper second;
    EXPECT_TRUE(open_shared(dir / "shared", FileAccess::read_text, second.sleeper()).valid());
    EXPECT_TRUE(second.calls.empty());
}

TEST(OpenShared, OtherFailuresReturnAtOnce)
{
    TempDir dir;
    CountingSleeper sleeper;
    EXPECT_FALSE(open_shared(dir / "none", FileAccess::read_binary, sleeper.sleeper()).valid());
    EXPECT_FALSE(
        open_shared(dir / "no/such/dir", FileAccess::write_text_create, sleeper.sleeper()).valid());
    EXPECT_TRUE(sleeper.calls.empty());
}

TEST(ResolveName, ExactThenIgnoringCaseThenAsGiven)
{
    TempDir dir;
    write_bytes(dir / "msgtmp", "lower");
    write_bytes(dir / "Door.Sys", "mixed");
    write_bytes(dir / "MSGINF", "upper");
    write_bytes(dir / "msginf", "lower");
    const struct {
        std::string asked;
        std::string found;
    } cases[] = {
        {"MSGTMP", "msgtmp"},
        {"DOOR.SYS", "Door.Sys"},
        {"msginf", "msginf"}, // the exact name wins
        {"MSGINF", "MSGINF"},
        {"QUOTES.TXT", "QUOTES.TXT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolve_name(dir / c.asked), dir / c.found) << c.asked;
    EXPECT_EQ(resolve_name("no-such-file-here"), "no-such-file-here");
    EXPECT_TRUE(file_exists(dir / "MsgTmp"));
    EXPECT_EQ(file_size(dir / "MSGTMP"), 5);
    EXPECT_EQ(file_size(dir / "nothing"), -1);
    std::string text;
    EXPECT_TRUE(read_file(dir / "DOOR.SYS", FileAccess::read_binary, no_sleep, text));
    EXPECT_EQ(text, "mixed");
}

TEST(DirectoryOf, KeepsTheFinalSlash)
{
    EXPECT_EQ(directory_of("/bbs/node1/MSGTMP"), "/bbs/node1/");
    EXPECT_EQ(directory_of("MSGTMP"), "");
    EXPECT_EQ(directory_of("/MSGTMP"), "/");
    EXPECT_EQ(directory_of("node/"), "node/");
}

TEST(ReplaceFile, KeepsPermissionsAndMovesTheTimeToALaterSecond)
{
    TempDir dir;
    const std::string path = dir / "MSGTMP";
    write_bytes(path, "old text");
    ::chmod(path.c_str(), 0604);
    // An old file stamped in the future: the new one must still be a whole second later.
    const time_t future = ::time(nullptr) + 1000;
    struct timespec times[2] = {{future, 0}, {future, 500000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    std::string error;
    ASSERT_TRUE(replace_file(path, "new text", error)) << error;
    EXPECT_EQ(read_bytes(path), "new text");
    EXPECT_EQ(mode_of(path), 0604u);
    EXPECT_EQ(mtime_of(path), future + 1);
    EXPECT_EQ(entries_in(dir.path()), 1u); // no temporary file left

    // Replacing again right away (same second) still moves the time on.
    const time_t before = mtime_of(path);
    ASSERT_TRUE(replace_file(path, "newer", error)) << error;
    EXPECT_GT(mtime_of(path), before);
}

TEST(ReplaceFile, NewFileAndFileFoundIgnoringCase)
{
    TempDir dir;
    const mode_t old_mask = ::umask(022);
    std::string error;
    const bool created = replace_file(dir / "SCRIVLET.CFG", "cfg", error);
    ::umask(old_mask);
    ASSERT_TRUE(created) << error;
    EXPECT_EQ(mode_of(dir / "SCRIVLET.CFG"), 0644u);

    write_bytes(dir / "door.sys", "old");
    ASSERT_TRUE(replace_file(dir / "DOOR.SYS", "new", error)) << error;
    EXPECT_EQ(read_bytes(dir / "door.sys"), "new");
    EXPECT_FALSE(std::filesystem::exists(dir / "DOOR.SYS") &&
                 !std::filesystem::equivalent(dir / "DOOR.SYS", dir / "door.sys"));
}

TEST(ReplaceFile, FollowsASymbolicLink)
{
    TempDir dir;
    write_bytes(dir / "real.cfg", "old");
    std::filesystem::create_symlink(dir / "real.cfg", dir / "link.cfg");
    std::string error;
    ASSERT_TRUE(replace_file(dir / "link.cfg", "new", error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.cfg"));
    EXPECT_EQ(read_bytes(dir / "real.cfg"), "new");
}

// By name only, the temporaries looked for are those beside the name, never beside what a link
// planted there names.
TEST(StaleTemporaries, ByNameOnlyALinkLeadsNowhere)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "other");
    const std::string stale = dir / "other/.secret.a1B2c3";
    write_bytes(stale, "someone else's temporary file");
    const std::time_t now = ::time(nullptr);
    const struct timespec old_times[2] = {{now - 7200, 0}, {now - 7200, 0}};
    ::utimensat(AT_FDCWD, stale.c_str(), old_times, 0);
    write_bytes(dir / "other/secret", "what the link names");
    std::filesystem::create_symlink(dir / "other/secret", dir / "MSGTMP");
    remove_stale_temporaries(dir / "MSGTMP", now, NameRule::name_only);
    EXPECT_TRUE(std::filesystem::exists(stale));
    remove_stale_temporaries(dir / "MSGTMP", now);
    EXPECT_FALSE(std::filesystem::exists(stale)) << "as found, the link's target is the file";
}

TEST(ReplaceFile, FailureLeavesTheOldFileAndNoTemporary)
{
    TempDir dir;
    // The rename fails (a directory that is not empty stands at the name); this works as root too.
    std::filesystem::create_directory(dir / "MSGTMP");
    write_bytes(dir / "MSGTMP/inside", "kept");
    std::string error;
    EXPECT_FALSE(replace_file(dir / "MSGTMP", "new text", error));
    EXPECT_NE(error.find("MSGTMP: "), std::string::npos) << error;
    EXPECT_EQ(read_bytes(dir / "MSGTMP/inside"), "kept");
    EXPECT_EQ(entries_in(dir.path()), 1u);

    EXPECT_FALSE(replace_file(dir / "no/such/dir/file", "x", error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

namespace {
// Runs the check as an ordinary user: in a child that gives up root when the tests run as root,
// since root writes into any directory. Returns the check's result.
bool as_ordinary_user(const std::function<bool()>& check)
{
    if (::geteuid() != 0)
        return check();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

// Where no temporary file can be made beside a file, the replacement fails and the file stays as
// it was, byte for byte: never an in-place write that a full disk could leave half done.
TEST(ReplaceFile, NoRoomForATemporaryFileLeavesTheOldFileWhole)
{
    TempDir dir;
    write_bytes(dir / "MSGTMP", "the old message");
    write_bytes(dir / "SCRIVLET.CFG", "kept");
    ::chmod((dir / "MSGTMP").c_str(), 0666);
    ::chmod((dir / "SCRIVLET.CFG").c_str(), 0444);
    ::chmod(dir.path().c_str(), 0555);
    const std::string path = dir.path();
    // A directory the program may not write, even when the file itself is writable.
    EXPECT_TRUE(as_ordinary_user([&path] {
        std::string error;
        return !replace_file(path + "/MSGTMP", "new text", error) &&
               error.find("MSGTMP: Permission denied") != std::string::npos &&
               !replace_file(path + "/SCRIVLET.CFG", "new", error) &&
               error.find("SCRIVLET.CFG: Permission denied") != std::string::npos;
    }));
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(read_bytes(dir / "MSGTMP"), "the old message");
    EXPECT_EQ(read_bytes(dir / "SCRIVLET.CFG"), "kept");
    EXPECT_EQ(entries_in(dir.path()), 2u);

    // A name so long that the temporary name does not fit (root is stopped by this too).
    const std::string long_name = dir / std::string(250, 'n');
    write_bytes(long_name, "the sysop's letter");
    std::string error;
    EXPECT_FALSE(replace_file(long_name, "new text", error));
    EXPECT_NE(error.find("File name too long"), std::string::npos) << error;
    EXPECT_EQ(read_bytes(long_name), "the sysop's letter");
    EXPECT_EQ(entries_in(dir.path()), 3u);
}

TEST(ReplaceFile, FifoIsWrittenNotReplacedAndNeverWaitedFor)
{
    TempDir dir;
    const std::string fifo = dir / "printer";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    std::string error;
    // No reader: a failure at once, never a hang, and the FIFO stays.
    EXPECT_FALSE(replace_file(fifo, "lost?", error));
    struct stat info {};
    ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // With a reader: it gets the bytes, and the FIFO is still a FIFO.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(replace_file(fifo, "to the printer", error)) << error;
    char buffer[32] = {};
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 14);
    EXPECT_STREQ(buffer, "to the printer");
    // A reader that takes nothing: once the FIFO is full, a failure at once.
    EXPECT_FALSE(replace_file(fifo, std::string(1 << 20, 'x'), error));
    EXPECT_NE(error.find("Resource temporarily unavailable"), std::string::npos) << error;
    ::close(reader);
    ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(StaleTemporaries, OnlyTheReplacementsOwnOldRegularFilesGo)
{
    TempDir dir;
    const std::time_t now = ::time(nullptr);
    write_bytes(dir / "MSGTMP", "the message");
    write_bytes(dir / "elsewhere", "a file a link names");
    const struct {
        const char* name;
        bool old;
        bool removed;
    } cases[] = {
        {".MSGTMP.a1B2c3", true, true},
        {".msgtmp.ZZZ999", true, true}, // the BBS's letter case may have changed since
        {".MSGTMP.a1B2c4", false, false}, // another node may be saving right now
        {".MSGTMP.a1B2c", true, false},
        {".MSGTMP.a1B2c3d", true, false},
        {".MSGTMP.a1-2c3", true, false},
        {".MSGINF.a1B2c3", true, false},
        {"MSGTMP.a1B2c3", true, false},
    };
    for (const auto& c : cases) {
        write_bytes(dir / c.name, "left by a run that was killed");
        if (c.old) {
            const struct timespec times[2] = {{now - 7200, 0}, {now - 7200, 0}};
            ::utimensat(AT_FDCWD, (dir / c.name).c_str(), times, 0);
        }
    }
    // A link or a directory of such a name stays, and so does what a link names.
    ASSERT_EQ(::symlink((dir / "elsewhere").c_str(), (dir / ".MSGTMP.link01").c_str()), 0);
    ASSERT_EQ(::mkdir((dir / ".MSGTMP.dir001").c_str(), 0755), 0);
    const struct timespec old_times[2] = {{now - 7200, 0}, {now - 7200, 0}};
    ::utimensat(AT_FDCWD, (dir / ".MSGTMP.link01").c_str(), old_times, AT_SYMLINK_NOFOLLOW);
    ::utimensat(AT_FDCWD, (dir / "elsewhere").c_str(), old_times, 0);
    ::utimensat(AT_FDCWD, (dir / ".MSGTMP.dir001").c_str(), old_times, 0);

    remove_stale_temporaries(dir / "MSGTMP", now);
    for (const auto& c : cases)
        EXPECT_EQ(std::filesystem::exists(dir / c.name), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / ".MSGTMP.link01"));
    EXPECT_EQ(read_bytes(dir / "elsewhere"), "a file a link names");
    EXPECT_TRUE(std::filesystem::is_directory(dir / ".MSGTMP.dir001"));
    EXPECT_EQ(read_bytes(dir / "MSGTMP"), "the message");
}

TEST(OpenShared, DirectoryIsNoFileToRead)
{
    TempDir dir;
    FileHandle file = open_shared(dir.path(), FileAccess::read_binary, [](uint32_t) {});
    EXPECT_FALSE(file.valid());
    EXPECT_EQ(errno, EISDIR);
}

// A FIFO planted in a file's place is refused at once, with or without a process at its other
// end and for every access, and nothing waits on it or retries it.
TEST(OpenShared, FifoIsRefusedAtOnceWhateverIsAtItsOtherEnd)
{
    TempDir dir;
    const std::string fifo = dir / "MSGINF";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    for (bool other_end : {false, true}) {
        const int other = other_end ? ::open(fifo.c_str(), O_RDWR | O_NONBLOCK) : -1;
        for (FileAccess access : {FileAccess::read_binary, FileAccess::read_text,
                                  FileAccess::write_binary_create, FileAccess::append_text}) {
            CountingSleeper sleeper;
            EXPECT_FALSE(open_shared(fifo, access, sleeper.sleeper()).valid());
            EXPECT_FALSE(
                open_shared(fifo, access, sleeper.sleeper(), FileKind::regular_or_device).valid());
            EXPECT_TRUE(sleeper.calls.empty());
        }
        std::string content;
        EXPECT_FALSE(read_file(fifo, FileAccess::read_text, no_sleep, content));
        if (other >= 0)
            ::close(other);
    }
}

TEST(OpenShared, DevicesOnlyWhereAskedForAndReadWithinTheLimit)
{
    EXPECT_FALSE(open_shared("/dev/zero", FileAccess::read_binary, no_sleep).valid());
    FileHandle zero =
        open_shared("/dev/zero", FileAccess::read_binary, no_sleep, FileKind::regular_or_device);
    ASSERT_TRUE(zero.valid());
    std::string content;
    EXPECT_TRUE(zero.read_all(content, 10000));
    EXPECT_EQ(content, std::string(10000, '\0'));
}
