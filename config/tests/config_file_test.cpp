/*
 * Checks loading and saving of the settings file on real files in a temporary directory, comparing
 * both the decoded record and the raw bytes on disk. Each test prepares a file, calls load_config
 * with a sleeper that does nothing, and examines the result; some then save the record and read
 * the file back. The encoded ConfigRecord is the yardstick for those bytes, and the tests share no
 * changing state.
 */
#include "config/config_file.h"

#include "tests/e2e/harness/door_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

using namespace std::string_literals;

namespace {

const Sleeper no_sleep = [](uint32_t) {};

std::string bytes_of(const ConfigRecord& record)
{
    // The length is passed explicitly because a record contains zero bytes, at which a plain C
    // string would end.
    const ConfigBytes bytes = encode_config(record);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace

TEST(ConfigFile, MissingOrEmptyGivesTheDefaults)
{
    TempDir dir;
    LoadedConfig loaded = load_config(dir.file("SCRIVLET.CFG"), no_sleep);
    EXPECT_EQ(loaded.status, LoadStatus::defaults);
    EXPECT_EQ(loaded.record, ConfigRecord{});
    EXPECT_FALSE(dir.exists("SCRIVLET.CFG")); // created on exit only

    dir.write("SCRIVLET.CFG", "");
    loaded = load_config(dir.file("SCRIVLET.CFG"), no_sleep);
    EXPECT_EQ(loaded.status, LoadStatus::defaults);
    EXPECT_EQ(loaded.record, ConfigRecord{});
}

TEST(ConfigFile, CurrentRecordIsReadAndSavedWhole)
{
    TempDir dir;
    ConfigRecord record;
    record.external_dir = "/bbs/ext/";
    record.sysop_security = 255;
    // The last byte of the 106-byte record (offset 53 + 52 = 105), so a read or write that stops
    // short shows up.
    record.reserved[52] = 9;
    dir.write("scrivlet.cfg", bytes_of(record)); // found ignoring case
    LoadedConfig loaded = load_config(dir.file("SCRIVLET.CFG"), no_sleep);
    EXPECT_EQ(loaded.status, LoadStatus::read);
    EXPECT_EQ(loaded.record, record);

    loaded.record.max_lines = 77;
    std::string error;
    ASSERT_TRUE(save_config(dir.file("SCRIVLET.CFG"), loaded.record, error)) << error;
    // A save that ignored the lower-case name would leave a second file in this list.
    EXPECT_EQ(dir.list(), std::vector<std::string>{"scrivlet.cfg"});
    EXPECT_EQ(dir.read("scrivlet.cfg"), bytes_of(loaded.record));
}

TEST(ConfigFile, OlderSizeIsConvertedInPlace)
{
    TempDir dir;
    std::string old(88, '\0');
    old.replace(0, 5, "/bbs/");
    // Little-endian: 0x2C + 0x01 * 256 = 44 + 256 = 300. In this layout the line limit stands at
    // 41, where the current record has the security level.
    old[41] = 0x2C; // max_lines 300
    old[42] = 0x01;
    old[43] = 0;  // no user dictionaries
    old[45] = 2;  // no swapping
    dir.write("SCRIVLET.CFG", old);
    const LoadedConfig loaded = load_config(dir.file("SCRIVLET.CFG"), no_sleep);
    EXPECT_EQ(loaded.status, LoadStatus::converted);
    EXPECT_EQ(loaded.record.max_lines, 300);
    EXPECT_EQ(loaded.record.user_dictionaries, 0);
    EXPECT_EQ(loaded.record.swap_method, 2);
    // Nothing was saved here, so load_config itself must have rewritten the file.
    EXPECT_EQ(dir.read("SCRIVLET.CFG"), bytes_of(loaded.record));
}

// A file too short to hold a level (or a record holding 0) is written with the default level:
// scrivcfg never writes a level of 0.
TEST(ConfigFile, NoLevelOfZeroIsEverWritten)
{
    ConfigRecord zero_level;
    zero_level.sysop_security = 0;
    // 41 bytes end just before the level at offset 41; the third input is a full record whose
    // level is 0.
    for (const std::string& old : {std::string(1, 'x'), std::string(41, '\0'), bytes_of(zero_level)}) {
        TempDir dir;
        dir.write("SCRIVLET.CFG", old);
        LoadedConfig loaded = load_config(dir.file("SCRIVLET.CFG"), no_sleep);
        EXPECT_EQ(loaded.record.sysop_security, 90) << old.size();
        std::string error;
        ASSERT_TRUE(save_config(dir.file("SCRIVLET.CFG"), loaded.record, error)) << error;
        // The s suffix keeps the zero high byte in the comparison; a plain literal would end after
        // 0x5A (90).
        EXPECT_EQ(dir.read("SCRIVLET.CFG").substr(41, 2), "\x5a\x00"s) << old.size();
    }
}

TEST(ConfigFile, UnreadableFileIsAnErrorNotTheDefaults)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("SCRIVLET.CFG"));
    const LoadedConfig loaded = load_config(dir.file("SCRIVLET.CFG"), no_sleep);
    EXPECT_EQ(loaded.status, LoadStatus::failed);
    EXPECT_NE(loaded.error.find("SCRIVLET.CFG: "), std::string::npos) << loaded.error;

    // Held by another program beyond the retries: said so, not the defaults.
    dir.write("locked/SCRIVLET.CFG", bytes_of(ConfigRecord{}));
    const int holder = ::open(dir.file("locked/SCRIVLET.CFG").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // An F_OFD lock belongs to the open file, not the process, so it also conflicts with
    // load_config's own open in this same process. The zeroed l_len covers the whole file.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(holder, F_OFD_SETLK, &lock), 0);
    const LoadedConfig held = load_config(dir.file("locked/SCRIVLET.CFG"), no_sleep);
    ::close(holder);
    EXPECT_EQ(held.status, LoadStatus::failed);
    EXPECT_NE(held.error.find("SCRIVLET.CFG: in use by another program (locked)"), std::string::npos)
        << held.error;

    std::string error;
    EXPECT_FALSE(save_config(dir.file("sub/none/SCRIVLET.CFG"), ConfigRecord{}, error));
    EXPECT_NE(error.find("SCRIVLET.CFG: No such file or directory"), std::string::npos) << error;
}
