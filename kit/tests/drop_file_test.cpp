#include "kit/bbs_quirks.h"
#include "kit/drop_file.h"
#include "kit/drop_file_search.h"

#include "common/tests/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <utime.h>
#include <vector>

namespace {

// Puts the end after the last value too, so n values give n complete lines. Passing "\n" gives a
// file without carriage returns.
std::string lines(const std::vector<std::string>& values, const std::string& end = "\r\n")
{
    std::string bytes;
    for (const auto& value : values)
        bytes += value + end;
    return bytes;
}

// The classic sample DOOR.SYS, 52 lines.
std::vector<std::string> door_sys_52()
{
    // The tests change these values by index, so the order matters. Indexes 17 and 18 hold the
    // same time twice, 7560 seconds and 126 minutes (126 * 60 = 7560); a test that changes one has
    // to think of the other.
    return {"COM1:",
            "2400",
            "8",
            "3",
            "19200",
            "Y",
            "Y",
            "Y",
            "Y",
            "Rick Greer",
            "Lewisville, Tx.",
            "214 221-7814",
            "214 221-7814",
            "PASSWORD",
            "110  ",
            "1456",
            "03/14/88",
            "7560",
            "126",
            "GR",
            "23",
            "Y",
            "1,2,3,4,5,6,7",
            "7",
            "01/01/99",
            "12",
            "Y",
            "0",
            "0",
            "0",
            "999999",
            "10/22/88",
            "G:\\GAP\\MAIN",
            "G:\\GAP\\GEN",
            "Michael",
            "Stud",
            "00:05",
            "Y",
            "N",
            "Y",
            "14",
            "0",
            "07/07/90",
            "14:32",
            "22:30",
            "9999",
            "0",
            "0",
            "0",
            "None",
            "0",
            "0"};
}

// A failed read is recorded but does not stop the test, so the caller's checks then run on
// whatever the data holds.
DropFileData read(DropFileFormat format, const std::string& bytes)
{
    DropFileData data;
    EXPECT_TRUE(read_drop_file(format, split_drop_file(bytes), data));
    return data;
}

// Reads before it updates, because the update is given the data as read beside the new time. That
// is how an unchanged time can leave the bytes alone.
std::string written_back(DropFileFormat format, const std::string& bytes, int minutes,
                         bool locked_out)
{
    DropFileText text = split_drop_file(bytes);
    DropFileData data;
    read_drop_file(format, text, data);
    update_drop_file(text, data, DropFileUpdate{minutes, locked_out});
    return join_drop_file(text);
}

TEST(DropFileText, SplitKeepsEveryLineEndAndJoinGivesTheBytesBack)
{
    // Three kinds of line end in one string: CR LF after a, LF after b, a lone CR after c. The CR
    // LF that follows stands by itself and makes the blank fourth line. The 0x1a ends the lines,
    // yet it and the junk behind it must come back from the join.
    std::string bytes = "a\r\nb\nc\r\r\nd  \x1a junk";
    DropFileText text = split_drop_file(bytes);
    ASSERT_EQ(text.lines.size(), 5u);
    EXPECT_EQ(text.lines[2].text, "c");
    EXPECT_EQ(text.lines[2].end, "\r");
    EXPECT_EQ(text.lines[3].text, ""); // a blank line counts
    // Looking up a line by number drops the trailing blanks that the split keeps, and a number
    // past the last line gives an empty string.
    EXPECT_EQ(drop_file_line(text, 5), "d");
    EXPECT_EQ(drop_file_line(text, 6), "");
    EXPECT_EQ(join_drop_file(text), bytes);
    EXPECT_TRUE(split_drop_file("").lines.empty());
    EXPECT_TRUE(split_drop_file("\x1a\r\n").lines.empty());
    DropFileData data;
    // No lines at all is a failed read, while a single line is enough for a successful one, as the
    // short file in a later test shows.
    EXPECT_FALSE(read_drop_file(DropFileFormat::door_sys, split_drop_file(""), data));
}

TEST(DoorSys, FiftyTwoLines)
{
    DropFileData data = read(DropFileFormat::door_sys, lines(door_sys_52()));
    EXPECT_EQ(data.baud_rate, 2400);
    EXPECT_FALSE(data.local);
    EXPECT_EQ(data.node_number, 3);
    EXPECT_EQ(data.user_security, 110u);
    EXPECT_EQ(data.minutes_left, 126);
    EXPECT_EQ(data.screen_rows, 23);
    EXPECT_EQ(data.user_number, 12);
}

TEST(DoorSys, ThirtyOneLinesLfOnlyAndTolerantValues)
{
    auto values = door_sys_52();
    values.resize(31);
    values[0] = "COM0:"; // a telnet caller on a Linux BBS: not local by itself
    values[1] = "38400 BAUD";
    values[10] = ""; // blank line kept in the counting
    values[14] = "  65";
    values[18] = ""; // no minutes: from the seconds
    values[17] = "   7560.00";
    values[19] = "NG";
    values[20] = "0";
    DropFileData data = read(DropFileFormat::door_sys, lines(values, "\n"));
    EXPECT_EQ(data.baud_rate, 38400);
    EXPECT_FALSE(data.local);
    EXPECT_EQ(data.user_security, 65u);
    EXPECT_EQ(data.minutes_left, 126);
    EXPECT_EQ(data.screen_rows, 0); // not given
}

TEST(DoorSys, LocalOnlyFromASpeedOfZeroAndClamps)
{
    auto values = door_sys_52();
    // The port stays COM1, so the zero speed alone makes the caller local.
    values[1] = "0";
    // Minutes are held at 1440, one day. The negative security below becomes 0 and must not wrap
    // round to a huge unsigned level.
    values[18] = "99999";
    values[14] = "-5";
    // The highest user number accepted; 1000000 in the list below already counts as unknown.
    values[25] = "999999";
    DropFileData data = read(DropFileFormat::door_sys, lines(values));
    EXPECT_TRUE(data.local);
    EXPECT_EQ(data.minutes_left, 1440);
    EXPECT_EQ(data.user_security, 0u);
    EXPECT_EQ(data.user_number, 999999);
    // No readable user number is user 1 (the sysop's personal word file): it is unknown. So is one
    // beyond the range, which held at its end would give every such caller one word file.
    for (const char* unreadable :
         {"-3", "0", "", "none", "1000000", "99999999999999", "99999999999999999999"}) {
        // The last two numbers are too big for 32 and for 64 bits. Overflow has to give 0 as well,
        // not a wrapped number that might belong to another user. The read itself still succeeds.
        values[25] = unreadable;
        EXPECT_EQ(read(DropFileFormat::door_sys, lines(values)).user_number, 0) << unreadable;
    }
    DropFileData short_file = read(DropFileFormat::door_sys, "COM1:\r\n");
    EXPECT_EQ(short_file.minutes_left, 60); // missing lines keep the defaults
    EXPECT_EQ(short_file.node_number, 0);
}

TEST(DoorSys, WriteBackChangesOnlyTheTimeLinesAndSecurityAfterLockout)
{
    std::string original = lines(door_sys_52());
    // 126 minutes is what the file already says, so not a byte may change.
    EXPECT_EQ(written_back(DropFileFormat::door_sys, original, 126, false), original);
    auto expected = door_sys_52();
    expected[17] = "6000";
    expected[18] = "100";
    EXPECT_EQ(written_back(DropFileFormat::door_sys, original, 100, false), lines(expected));
    expected[14] = "0";
    EXPECT_EQ(written_back(DropFileFormat::door_sys, original, 100, true), lines(expected));

    auto short_values = door_sys_52();
    short_values.resize(18); // line 19 missing: nothing is added
    std::string short_file = lines(short_values, "\n");
    std::string back = written_back(DropFileFormat::door_sys, short_file, 30, false);
    EXPECT_EQ(split_drop_file(back).lines.size(), 18u);
    // The seconds line is still there and is rewritten, 30 * 60 = 1800. The next check shows that
    // the new text keeps the LF end of the line it replaces.
    EXPECT_EQ(drop_file_line(split_drop_file(back), 18), "1800");
    EXPECT_EQ(back.find('\r'), std::string::npos);
}

TEST(DoorSys, SixteenBitSecondsCapIsKept)
{
    auto values = door_sys_52();
    values[17] = "32767";
    values[18] = "900";
    std::string back = written_back(DropFileFormat::door_sys, lines(values), 899, false);
    EXPECT_EQ(drop_file_line(split_drop_file(back), 18), "32767");
    EXPECT_EQ(drop_file_line(split_drop_file(back), 19), "899");
}

TEST(Door32Sys, ValuesCommTypesAndWriteBack)
{
    std::string bytes = lines(
        {"2", "7", "38400", "Mystic 1.07", "4", "James Coyle", "g00r00", "255", "3480", "0", "2"},
        "\n");
    DropFileData data = read(DropFileFormat::door32_sys, bytes);
    EXPECT_EQ(data.comm_type, 2);
    EXPECT_EQ(data.comm_handle, 7);
    EXPECT_EQ(data.bbs_name, "Mystic 1.07");
    EXPECT_EQ(data.user_number, 4);
    EXPECT_EQ(data.user_security, 255u);
    EXPECT_EQ(data.minutes_left, 1440); // a writer that gave seconds
    EXPECT_EQ(data.node_number, 2);
    std::string back = written_back(DropFileFormat::door32_sys, bytes, 50, true);
    EXPECT_EQ(back, lines({"2", "7", "38400", "Mystic 1.07", "4", "James Coyle", "g00r00", "0",
                           "50", "0", "2"},
                          "\n"));
    DropFileData stdio = read(DropFileFormat::door32_sys, lines({"0", "-1", "0"}));
    EXPECT_EQ(stdio.comm_type, 0);
    // A handle of -1 has to come through as negative, not be raised to 0 like a negative security.
    EXPECT_EQ(stdio.comm_handle, -1);
    EXPECT_TRUE(stdio.local);
}

// WWIV names itself on line 4 and gives seconds on line 9: 48 minutes as 2880, written back in
// seconds too. Other software's line 9 stays minutes.
TEST(Door32Sys, TimeInSecondsForTheSoftwareThatWritesIt)
{
    struct Case {
        std::string software;
        std::string line9;
        int minutes;
        std::string written_back; // after 45 minutes are left
    };
    const Case cases[] = {
        {"WWIV", "2880", 48, "2700"},
        {"WWIV 5.9.0", "2890", 48, "2700"},
        {"wwiv", "59", 0, "2700"},
        {"WWIV", "200000", 1440, "2700"},
        {"Mystic 1.12", "48", 48, "45"},
        {"WWIVX", "48", 48, "45"},
        {"", "48", 48, "45"},
        {"Test BBS 1.0 (WWIV)", "48", 48, "45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.software + " " + c.line9);
        const std::string bytes =
            lines({"0", "-1", "38400", c.software, "1", "Jo", "Jo", "10", c.line9, "1", "1"}, "\n");
        EXPECT_EQ(read(DropFileFormat::door32_sys, bytes).minutes_left, c.minutes);
        const std::string back = written_back(DropFileFormat::door32_sys, bytes, 45, false);
        EXPECT_EQ(drop_file_line(split_drop_file(back), 9), c.written_back);
    }
    const std::string wwiv = lines({"0", "-1", "38400", "WWIV", "1", "Jo", "Jo", "10", "2880"}, "\n");
    EXPECT_EQ(written_back(DropFileFormat::door32_sys, wwiv, 48, false), wwiv)
        << "unchanged time: the file stays byte for byte";
}

TEST(BbsQuirks, KnownByName)
{
    // Leading blanks are skipped, and a blank or a hyphen ends the name. A digit directly after it
    // makes it another name, with no quirks.
    EXPECT_EQ(bbs_quirks("WWIV"), bbs_quirk_door32_seconds_left);
    EXPECT_EQ(bbs_quirks("  WWIV 5.9"), bbs_quirk_door32_seconds_left);
    EXPECT_EQ(bbs_quirks("WWIV-5"), bbs_quirk_door32_seconds_left);
    EXPECT_EQ(bbs_quirks("WWIV5"), bbs_quirk_none);
    EXPECT_EQ(bbs_quirks("Synchronet"), bbs_quirk_none);
    EXPECT_EQ(bbs_quirks(""), bbs_quirk_none);
}

TEST(Dorinfo, SpeedFromTextAndWriteBack)
{
    std::string bytes = lines({"Dix Bates Gates BBS", "Dick", "Dennison", "COM1", "2400 BAUD,N,8,1",
                               "0", "JOSE", "CANSECO", "Middletown NY", "1", "10", "60", "-1"});
    DropFileData data = read(DropFileFormat::dorinfo, bytes);
    EXPECT_EQ(data.baud_rate, 2400);
    EXPECT_EQ(data.user_security, 10u);
    EXPECT_EQ(data.minutes_left, 60);
    std::string back = written_back(DropFileFormat::dorinfo, bytes, 45, false);
    EXPECT_EQ(drop_file_line(split_drop_file(back), 12), "45");
    EXPECT_EQ(drop_file_line(split_drop_file(back), 11), "10");
    // Eight lines are enough for a successful read, even though the security and time lines are
    // absent.
    DropFileData local = read(DropFileFormat::dorinfo,
                              lines({"BBS", "S", "", "COM0", "0 BAUD,N,8,1", "0", "Alias", ""}));
    EXPECT_TRUE(local.local);
}

TEST(ChainTxt, SecondsKeyboardLogonAndWriteBack)
{
    std::vector<std::string> values = {"1",
                                       "MRBILL",
                                       "Bill",
                                       "",
                                       "21",
                                       "M",
                                       "16097.00",
                                       "05/19/89",
                                       "80",
                                       "25",
                                       "255",
                                       "1",
                                       "1",
                                       "1",
                                       "1",
                                       "2225.78",
                                       "F:\\WWIV\\GFILES\\",
                                       "F:\\WWIV\\DATA\\",
                                       "890519.LOG",
                                       "2400",
                                       "2",
                                       "MrBill's Abode",
                                       "MrBill",
                                       "83680",
                                       "554",
                                       "5050",
                                       "22",
                                       "42",
                                       "1",
                                       "8N1",
                                       "2400",
                                       "7400"};
    std::string bytes = lines(values);
    DropFileData data = read(DropFileFormat::chain_txt, bytes);
    // 2225.78 / 60 is a little over 37, rounded down.
    EXPECT_EQ(data.minutes_left, 37);
    EXPECT_EQ(data.screen_rows, 25);
    EXPECT_EQ(data.baud_rate, 2400);
    EXPECT_FALSE(data.local);
    EXPECT_EQ(written_back(DropFileFormat::chain_txt, bytes, 37, false), bytes);
    std::string back = written_back(DropFileFormat::chain_txt, bytes, 36, true);
    // A changed time is written in seconds with two decimals, 36 * 60 = 2160.00.
    EXPECT_EQ(drop_file_line(split_drop_file(back), 16), "2160.00");
    EXPECT_EQ(drop_file_line(split_drop_file(back), 11), "0");
    values[19] = "KB";
    EXPECT_TRUE(read(DropFileFormat::chain_txt, lines(values)).local);
    values[19] = "2400";
    values[14] = "0";
    EXPECT_TRUE(read(DropFileFormat::chain_txt, lines(values)).local);
}

// Moves the file's times into the past, so the order of the candidates does not depend on how fast
// the test wrote them.
void set_age(const std::string& path, time_t seconds_ago)
{
    utimbuf times{};
    times.actime = times.modtime = time(nullptr) - seconds_ago;
    utime(path.c_str(), &times);
}

TEST(DropFileSearch, NewestKnownFileWinsAndNamesMatchAnyCase)
{
    TempDir dir;
    write_bytes(dir / "door.sys", "COM1:\r\n");
    write_bytes(dir / "DORINFO3.DEF", "BBS\r\n");
    write_bytes(dir / "chain.txt", "1\r\n");
    set_age(dir / "door.sys", 100);
    set_age(dir / "DORINFO3.DEF", 10);
    set_age(dir / "chain.txt", 500);
    // The node number picks the digit in the DORINFO name. The ages 10, 100 and 500 seconds then
    // give the order, newest first.
    auto found = drop_file_candidates(dir.path(), 3);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].path, dir / "DORINFO3.DEF");
    EXPECT_EQ(found[0].format, DropFileFormat::dorinfo);
    EXPECT_EQ(found[1].path, dir / "door.sys");
    EXPECT_EQ(found[2].format, DropFileFormat::chain_txt);

    // Should the clock tick between the two calls, door.sys becomes the newer one and still comes
    // first. The slash added to the path below must make no difference.
    set_age(dir / "door.sys", 10); // a tie: the order of the names decides
    found = drop_file_candidates(dir.path() + "/", 3);
    EXPECT_EQ(found[0].path, dir / "door.sys");
}

// -D naming the node directory (Synchronet's -D %n): the BBS's fresh door.sys, never an older
// DOOR.SYS of an earlier set-up beside it, whatever case either is in; a file named by -D is that
// file when it exists. A link in a drop file's place counts for nothing.
TEST(DropFileSearch, OfOneNameInSeveralCasesTheNewestCounts)
{
    const struct {
        const char* fresh;
        const char* stale;
    } cases[] = {{"door.sys", "DOOR.SYS"}, {"DOOR.SYS", "door.sys"}, {"Door.Sys", "DOOR.SYS"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fresh);
        TempDir dir;
        write_bytes(dir / c.stale, "COM1:\r\n");
        write_bytes(dir / c.fresh, "COM1:\r\n");
        // Only the stale file is aged; the fresh one keeps the time of its writing and is an hour
        // newer.
        set_age(dir / c.stale, 3600);
        auto found = drop_file_candidates(dir.path(), 1);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].path, dir / c.fresh);
        EXPECT_EQ(drop_file_candidates(dir / c.stale, 1)[0].path, dir / c.stale) << "named: itself";
        // No file is spelled this way, so the name is matched in any case and the newest match is
        // taken.
        EXPECT_EQ(drop_file_candidates(dir / "dOoR.sYs", 1)[0].path, dir / c.fresh);
    }
    TempDir dir;
    write_bytes(dir / "elsewhere", "COM1:\r\n");
    // The link leads to a newly written file, so it would beat the hour-old CHAIN.TXT if links
    // counted.
    std::filesystem::create_symlink(dir / "elsewhere", dir / "door.sys");
    write_bytes(dir / "CHAIN.TXT", "1\r\n");
    set_age(dir / "CHAIN.TXT", 3600);
    auto found = drop_file_candidates(dir.path(), 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, dir / "CHAIN.TXT");
}

TEST(DropFileSearch, FileNamedDirectlyAndNodeNames)
{
    TempDir dir;
    write_bytes(dir / "Door32.Sys", "2\r\n");
    auto found = drop_file_candidates(dir / "DOOR32.SYS", 1);
    ASSERT_EQ(found.size(), 1u);
    // The path returned carries the name as it is on disk, not the spelling asked for, so it can
    // be opened where case matters.
    EXPECT_EQ(found[0].path, dir / "Door32.Sys");
    EXPECT_EQ(found[0].format, DropFileFormat::door32_sys);
    write_bytes(dir / "dorinfoa.def", "x\r\n");
    // Node 10 is found under the single hex digit a. The other candidate is Door32.Sys, written
    // above.
    auto hex = drop_file_candidates(dir.path(), 10);
    EXPECT_EQ(hex.size(), 2u);
    EXPECT_EQ(dorinfo_node_of(dir / "dorinfoa.def"), 10);
    // Two decimal digits are understood as well, and a name of another kind gives 0.
    EXPECT_EQ(dorinfo_node_of("DORINFO12.DEF"), 12);
    EXPECT_EQ(dorinfo_node_of("DOOR.SYS"), 0);
    // A name that matches no known format is treated as DOOR.SYS.
    EXPECT_EQ(drop_file_format_of("/x/whatever.dat"), DropFileFormat::door_sys);
    // A path that does not exist still gives one candidate, so a candidate is no proof that there
    // is a file to open.
    EXPECT_TRUE(drop_file_candidates(dir / "missing", 1).size() == 1u);
}

} // namespace
