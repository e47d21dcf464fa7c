// The sysop's file commands on a scripted kit: the load with its prompt and retry question, the
// -F load, and the save whose file holds every displayed line with CR LF.
#include "door/commands/sysop_files.h"
#include "door/testing/text_invariants.h"

#include "door/save/message_file.h"
#include "door/testing/door_fixture.h"
#include "door/testing/lifecycle_temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using namespace std::string_literals;

// What the caller was shown, without the escape sequences that change colours between the parts.
std::string shown(const DoorFixture& fixture)
{
    const std::string& sent = fixture.scripted.sent();
    std::string text;
    for (size_t i = 0; i < sent.size(); ++i) {
        if (sent[i] != '\x1b') {
            text += sent[i];
            continue;
        }
        i = sent.find_first_of("ABCDHJKfm", i);
        if (i == std::string::npos)
            break;
    }
    return text;
}

bool was_shown(const DoorFixture& fixture, const std::string& text)
{
    return shown(fixture).find(text) != std::string::npos;
}

// Files may grow to a few bytes only while it lives, so that a write fails (EFBIG).
class SmallFileLimit {
public:
    SmallFileLimit()
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~SmallFileLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

class SysopFiles : public testing::Test {
protected:
    LifecycleTempDir dir;
    DoorFixture fixture;
};

TEST(SysopSaveBytes, DropsCrAndMarksAndShowsFixedSpacesAsSpaces)
{
    EXPECT_EQ(sysop_save_bytes("a\x02" "b\r\nwrapped\nlong\xff" "rest\r\n\x01R"), "a b\nwrapped\nlongrest\n\x01R");
    EXPECT_EQ(sysop_save_bytes("\r\n"), "\n");
}

TEST_F(SysopFiles, SaveWritesEveryLineWithCrLf)
{
    fixture.set_text("first wrapped\nsecond wrapped\nlast\x02" "line\r\n");
    fixture.scripted.feed(dir.file("saved.txt") + "\r");
    fixture.idle(3500);
    sysop_save(fixture.door);
    EXPECT_EQ(dir.read("saved.txt"), "first wrapped\r\nsecond wrapped\r\nlast line\r\n");
    EXPECT_TRUE(was_shown(fixture, " Saving \"" + dir.file("saved.txt") + "\"..."));
    EXPECT_TRUE(was_shown(fixture, " Message was correctly written to disk."));
    EXPECT_EQ(fixture.row_text(2), " Sysop Command : LoadFile  SaveFile  Help");
}

TEST_F(SysopFiles, SaveOfAnEmptyFirstLineReportsSuccess)
{
    fixture.set_text("\r\n|\n");
    fixture.scripted.feed(dir.file("empty_first.txt") + "\r");
    fixture.idle(3500);
    sysop_save(fixture.door);
    EXPECT_EQ(dir.read("empty_first.txt"), "\r\n\r\n");
    EXPECT_TRUE(was_shown(fixture, " Message was correctly written to disk."));
}

TEST_F(SysopFiles, SaveFailures)
{
    // No name: the sysop prompt again, no message.
    {
        DoorFixture run;
        run.scripted.feed("\r");
        run.idle(500);
        sysop_save(run.door);
        EXPECT_EQ(run.row_text(2), " Sysop Command : LoadFile  SaveFile  Help");
        EXPECT_FALSE(was_shown(run, "disk."));
    }
    // A file that cannot be created is reported, not passed over in silence.
    {
        DoorFixture run;
        run.scripted.feed(dir.file("missing/dir/file.txt") + "\r");
        run.idle(3500);
        sysop_save(run.door);
        EXPECT_TRUE(was_shown(run, " ERROR!  File not saved to disk."));
        EXPECT_EQ(run.row_text(2), " Sysop Command : LoadFile  SaveFile  Help");
    }
    // A write that fails leaves the file that was there as it was.
    dir.write("too_big.txt", "old\r\n");
    fixture.set_text("more than the eight bytes a file may hold\r\n");
    fixture.scripted.feed(dir.file("too_big.txt") + "\r");
    fixture.idle(3500);
    {
        SmallFileLimit limit;
        sysop_save(fixture.door);
    }
    EXPECT_TRUE(was_shown(fixture, " ERROR!  File not saved to disk."));
    EXPECT_FALSE(was_shown(fixture, "correctly"));
    EXPECT_EQ(fixture.row_text(2), " Sysop Command : LoadFile  SaveFile  Help");
    EXPECT_EQ(dir.read("too_big.txt"), "old\r\n");
}

TEST_F(SysopFiles, LoadAfterASaveOffersItsName)
{
    fixture.set_text("saved one\r\nsaved two\r\n|\n");
    fixture.scripted.feed(dir.file("note.txt") + "\r");
    fixture.idle(3500); // the save's report; the load's prompt rings at these keys
    fixture.scripted.feed("\r");
    sysop_save(fixture.door);
    sysop_load(fixture.door, "");
    EXPECT_TRUE(was_shown(fixture, " File Name : " + dir.file("note.txt")));
    // The empty last line was saved as a line of its own.
    EXPECT_EQ(fixture.marked_text(), "saved one\r\nsaved two\r\n|saved one\r\nsaved two\r\n\r\n\n");
    EXPECT_EQ(fixture.row_text(2), " Loading file...");
    EXPECT_EQ(fixture.row(25).substr(51, 3), "6  ");
}

TEST_F(SysopFiles, LoadRetriesAfterANameThatDoesNotOpen)
{
    dir.write("right.txt", "right\r\n");
    fixture.scripted.feed(dir.file("wrong.txt") + "\r");
    fixture.scripted.feed("x"); // ignored
    fixture.scripted.feed("y");
    fixture.scripted.feed(dir.file("right.txt") + "\r");
    sysop_load(fixture.door, "");
    EXPECT_TRUE(was_shown(fixture, " ERROR!  Couldn't open file!  Try again? (Y/n)"));
    EXPECT_EQ(text_bytes(fixture.door.text), "right\r\n\n");
    EXPECT_EQ(fixture.door.sysop_file_name, dir.file("right.txt"));
}

// A FIFO is a name that does not open (nothing waits on it); a device is read as far as the
// loader's own limit goes (the NULs of /dev/zero are dropped as in any file).
TEST_F(SysopFiles, LoadRefusesAFifoAndReadsADeviceWithinItsLimit)
{
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0666), 0);
    fixture.scripted.feed(dir.file("pipe") + "\r");
    fixture.scripted.feed("y");
    fixture.scripted.feed("/dev/zero\r");
    sysop_load(fixture.door, "");
    EXPECT_TRUE(was_shown(fixture, " ERROR!  Couldn't open file!  Try again? (Y/n)"));
    EXPECT_TRUE(was_shown(fixture, " Loading file..."));
    EXPECT_EQ(text_bytes(fixture.door.text), "\n");
    EXPECT_EQ(fixture.door.sysop_file_name, "/dev/zero");
}

TEST_F(SysopFiles, LoadGivesUpOnNoOrAnEmptyName)
{
    for (const std::string& keys : {dir.file("wrong.txt") + "\rn", dir.file("wrong.txt") + "\r\r\r", "\r"s}) {
        DoorFixture run;
        run.scripted.feed(keys);
        sysop_load(run.door, "");
        EXPECT_EQ(text_bytes(run.door.text), "\n");
        EXPECT_FALSE(was_shown(run, "Loading"));
    }
}

TEST_F(SysopFiles, OptionFileWithLongLinesIsMarkedAndTheMarksAreNotSaved)
{
    const std::string hundred(100, 'a');
    const std::string spaced = "words " + std::string(194, 'b');
    dir.write("long.txt", hundred + "\r\n" + spaced + "\r\n" + std::string(78, 'c') + "\r\n");
    load_file_into_text(fixture.door, dir.file("long.txt"));
    EXPECT_EQ(check_invariants(fixture.door.text, fixture.door.cursor), "");
    const std::string mark = "\xff";
    EXPECT_EQ(text_bytes(fixture.door.text),
              hundred.substr(0, 78) + mark + hundred.substr(78) + "\r\n" + spaced.substr(0, 78) + mark +
                  spaced.substr(78, 78) + mark + spaced.substr(156) + "\r\n" + std::string(78, 'c') +
                  "\r\n\n");
    EXPECT_EQ(fixture.door.text.line_count(), 7);
    EXPECT_EQ(fixture.door.sysop_file_name, ""); // the -F name is not the sysop's
    // The message file holds the lines as they were in the file.
    EXPECT_EQ(message_file_content(fixture.door).substr(0, 100 + 2 + 200 + 2 + 78 + 2),
              hundred + "\r\n" + spaced + "\r\n" + std::string(78, 'c') + "\r\n");
}

TEST_F(SysopFiles, OptionFileBeyondTheLineLimitKeepsTheFirstLines)
{
    DoorFixture small{DoorFixtureOptions{.max_lines = 3}};
    dir.write("many.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n");
    load_file_into_text(small.door, dir.file("many.txt"));
    EXPECT_EQ(text_bytes(small.door.text), "1\r\n2\r\n3\n");
    // Kept for the editor to say once its screen is up, and for the question before a save.
    EXPECT_EQ(small.door.file_left_out.lines, 2);
    EXPECT_FALSE(was_shown(small, "left out"));
    // The sysop's own load says so at once, with the bell.
    DoorFixture sysop{DoorFixtureOptions{.max_lines = 3}};
    sysop.scripted.pause(5000);
    sysop_load(sysop.door, dir.file("many.txt"));
    EXPECT_TRUE(was_shown(sysop, " The message is full: 2 lines of the file were left out."));
    EXPECT_TRUE(was_shown(sysop, "\a"));
    // A file that does not open is passed over without a word.
    load_file_into_text(fixture.door, dir.file("none.txt"));
    EXPECT_EQ(text_bytes(fixture.door.text), "\n");
    EXPECT_FALSE(was_shown(fixture, "ERROR"));
}

// A message saved by the door (or any writer of FidoNet-style soft returns) loaded with -F wraps as
// it did and is saved again as it was; the sysop's own load takes byte 141 as the letter it is.
TEST_F(SysopFiles, OptionFileReadsSoftCarriageReturnsBack)
{
    const std::string saved = "A paragraph \x8dwrapped twice\x8d" "by the door.\r\nHard line.\r\n";
    dir.write("saved.msg", saved);
    load_file_into_text(fixture.door, dir.file("saved.msg"));
    EXPECT_EQ(check_invariants(fixture.door.text, fixture.door.cursor), "");
    EXPECT_EQ(text_bytes(fixture.door.text),
              "A paragraph\nwrapped twice\nby the door.\r\nHard line.\r\n\n");
    EXPECT_EQ(message_file_content(fixture.door).substr(0, 42),
              "A paragraph \x8dwrapped twice \x8d" "by the door.\r\n");

    DoorFixture sysop;
    sysop.scripted.feed(dir.file("saved.msg") + "\r");
    sysop_load(sysop.door, "");
    EXPECT_EQ(text_bytes(sysop.door.text).substr(0, 13), "A paragraph \x8d");
}

TEST_F(SysopFiles, LoadDropsNulAndCompletesLoneCr)
{
    dir.write("odd.txt", "nul\0here\rmac\r"s);
    load_file_into_text(fixture.door, dir.file("odd.txt"));
    EXPECT_EQ(text_bytes(fixture.door.text), "nulhere\r\nmac\r\n\n");
}

} // namespace
