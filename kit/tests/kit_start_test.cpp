/*
 * Takes the kit from command line and drop file through start to exit, on a clock that moves only
 * when the kit sleeps or reads. TestSystem supplies that clock and records exits instead of ending
 * the process, and Silent is a caller who never types. The drop file tests follow one path: load
 * the file, start with a connection, let time pass, exit, then compare the file's bytes. Loading
 * comes before kit_init_with_connection, as the values it takes and the path it finds are what the
 * write-back at the end works from.
 */
#include "kit/kit_state.h"

#include "common/tests/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The functions from system() capture this object, so it must outlive the kit and stay where it
// is. A recorded exit returns to the kit, so code after an exit still runs here, and the tests can
// look at the kit's state afterwards.
struct TestSystem {
    int64_t now = 0;
    std::vector<int> exits;
    KitSystem system()
    {
        KitSystem s;
        s.monotonic_ms = [this] { return now; };
        s.wall_clock = [] { return std::time_t{0}; };
        s.sleep_ms = [this](uint32_t ms) { now += ms; };
        s.random = [] { return 0; };
        s.exit_process = [this](int status) { exits.push_back(status); };
        return s;
    }
};

// Shares the clock of a TestSystem through a pointer it doesn't own. Each read lets its whole
// timeout pass at once, and a wait without limit counts as one second, so a kit waiting for a key
// still reaches its time limits. A send reports all bytes as taken.
struct Silent : KitConnection {
    int64_t* now;
    explicit Silent(int64_t* clock) : now(clock) {}
    int read(uint8_t*, int, int timeout_ms) override
    {
        *now += timeout_ms < 0 ? 1000 : timeout_ms;
        return 0;
    }
    int send(const uint8_t*, int size, int) override { return size; }
};

void parse(Kit& kit, std::vector<const char*> arguments)
{
    // The first argument is the program's own name, as in main. The vector is a copy, so the
    // caller's list stays as it was.
    arguments.insert(arguments.begin(), "scrivlet");
    kit_parse_command_line(kit, static_cast<int>(arguments.size()),
                           const_cast<char**>(arguments.data()));
}

TEST(CommandLine, KitOptionsInAnyCaseWithDashOrSlash)
{
    TestSystem world;
    Kit kit(world.system());
    // The value of -d starts with a slash, which must not make it an option of its own. The
    // numbers after -port, -ADDRESS and -irq must likewise be consumed with their options.
    parse(kit, {"/local",    "-d",        "/bbs/node1/", "-NoDe",    "7",         "/B",
                "19200",     "-port",     "COM2",        "-ADDRESS", "3f8",       "-irq",
                "4",         "-NOFOSSIL", "/nofifo",     "-MaxTime", "30",        "-silent",
                "-bbsname",  "My BBS",    "-USERNAME",   "Jane Doe", "-timeleft", "45",
                "-security", "99",        "-location",   "Here"});
    const DoorControl& c = kit.door_control;
    EXPECT_TRUE(c.force_local);
    EXPECT_EQ(c.drop_file_path, "/bbs/node1/");
    EXPECT_EQ(c.node_number, 7);
    EXPECT_EQ(c.baud_rate, 19200);
    EXPECT_EQ(c.max_time_minutes, 30);
    EXPECT_EQ(c.minutes_left, 45);
    EXPECT_EQ(c.user_security, 99u);
    EXPECT_FALSE(kit_ended(kit));
}

TEST(CommandLine, DoorOptionsAndUnknownArgumentsAreLeftAlone)
{
    TestSystem world;
    Kit kit(world.system());
    // Reading a value as an option would show below: /L would force a local run, -D would take
    // -MAXLINES as its path, -N would change the node and -h would end the kit.
    parse(kit, {"-F", "/L", "-O", "-D", "-MAXLINES", "-N", "xMAXLINES", "-h", "-FX", "-Q", "-D"});
    // "/L" and "-D" are the values of -F and -O, "-N" that of -MAXLINES, "-h" that of xMAXLINES;
    // the last -D has no value and is ignored.
    EXPECT_FALSE(kit.door_control.force_local);
    EXPECT_EQ(kit.door_control.drop_file_path, "");
    EXPECT_EQ(kit.door_control.node_number, 1);
    EXPECT_FALSE(kit_ended(kit));
}

TEST(CommandLine, HelpPrintsNameVersionAndTextThenEndsWithOne)
{
    const char* forms[] = {"-?", "/?", "-H", "/h", "-HELP", "/Help"};
    for (const char* form : forms) {
        TestSystem world;
        Kit kit(world.system());
        kit.door_control.program_name = "Scrivlet";
        kit.door_control.program_version = "Version 3.01";
        kit.door_control.command_line_help = "\n -L or -LOCAL     - local";
        testing::internal::CaptureStdout();
        // The recorded exit returns, so the parser itself has to stop at the help option: -N 3
        // before it counts and -N 4 after it doesn't.
        parse(kit, {"-N", "3", form, "-N", "4"});
        std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed, "Scrivlet Version 3.01\n\n -L or -LOCAL     - local\n") << form;
        EXPECT_EQ(world.exits, std::vector<int>{1}) << form;
        EXPECT_EQ(kit_exit_status(kit), 1);
        EXPECT_EQ(kit.door_control.node_number, 3); // nothing after the help option is taken
    }
}

TEST(KitInit, NoDropFileCallsTheHook)
{
    TempDir dir;
    TestSystem world;
    Kit kit(world.system());
    int calls = 0;
    // The path names a file that isn't there. The hook is called once, and the kit still ends with
    // status 1 without the door having to call an exit.
    kit.door_control.drop_file_path = dir / "DOOR.SYS";
    kit.door_control.no_drop_file_hook = [&] { ++calls; };
    kit_init(kit);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(kit_ended(kit));
    EXPECT_EQ(kit_exit_status(kit), 1);
}

TEST(KitInit, NoDropFileWithoutAHookPrintsAnError)
{
    TempDir dir;
    TestSystem world;
    Kit kit(world.system());
    kit.door_control.program_name = "Scrivlet";
    kit.door_control.drop_file_path = dir.path();
    testing::internal::CaptureStdout();
    kit_init(kit);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("no drop file"), std::string::npos);
    EXPECT_EQ(world.exits, std::vector<int>{1});
}

// A local run takes its character set from the sysop's locale, unless -UTF8 or -CP437 says.
TEST(KitInit, LocalRunCharsetFromTheLocaleUnlessGiven)
{
    const struct {
        const char* locale;
        CharsetChoice choice;
        CallerCharset charset;
    } cases[] = {
        {"C.UTF-8", CharsetChoice::detect, CallerCharset::utf8},
        {"C", CharsetChoice::detect, CallerCharset::cp437},
        {"C.UTF-8", CharsetChoice::cp437, CallerCharset::cp437},
        {"C", CharsetChoice::utf8, CallerCharset::utf8},
    };
    const char* saved = std::getenv("LC_ALL");
    // A copy is needed, since the pointer from getenv may no longer hold the old value once setenv
    // has changed it.
    const std::string keep = saved ? saved : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // LC_ALL outranks the other locale variables, so the result doesn't depend on the
        // environment the tests run in.
        setenv("LC_ALL", c.locale, 1);
        TestSystem world;
        Kit kit(world.system());
        kit.door_control.force_local = true;
        kit.door_control.charset_choice = c.choice;
        kit_init(kit);
        EXPECT_EQ(kit_caller_charset(kit), c.charset);
        kit.door_control.clear_on_exit = false;
        kit_exit(kit, 0, 0);
    }
    // A variable that was unset is removed again rather than left empty. The checks in the loop
    // are all EXPECT, so a failed one doesn't skip this step.
    saved ? setenv("LC_ALL", keep.c_str(), 1) : unsetenv("LC_ALL");
}

std::string door_sys(const std::string& baud, const std::string& minutes, const std::string& end)
{
    std::string bytes;
    std::vector<std::string> values = {
        "COM1:", baud, "8",   "2",          "19200",      "Y",
        "Y",     "Y",  "Y",   "Rick Greer", "Lewisville", "",
        "",      "",   "110", "1",          "03/14/88",   std::to_string(std::stoi(minutes) * 60),
        minutes, "GR", "24"};
    for (const auto& value : values)
        bytes += value + end;
    return bytes;
}

TEST(KitDropFile, ValuesTakenCommandLineWinsAndTimeWrittenBackOnExit)
{
    TempDir dir;
    write_bytes(dir / "door.sys", door_sys("38400", "30", "\n"));
    TestSystem world;
    Kit kit(world.system());
    // The path is only the directory, so the kit has to find the lower-case name itself. Security
    // 5 replaces the 110 of the file, while the node, not given here, comes from it.
    parse(kit, {"-D", dir.path().c_str(), "-SECURITY", "5"});
    ASSERT_TRUE(kit_load_drop_file(kit));
    const DoorControl& c = kit.door_control;
    EXPECT_EQ(c.drop_file_path, dir / "door.sys");
    EXPECT_EQ(c.baud_rate, 38400);
    EXPECT_EQ(c.node_number, 2);
    EXPECT_EQ(c.user_security, 5u);
    EXPECT_EQ(c.minutes_left, 30);
    EXPECT_EQ(c.screen_rows, 24);
    kit_init_with_connection(kit, std::make_unique<Silent>(&world.now), false);
    kit.door_control.inactivity_seconds = 0;
    // The extra 10 ms carry the clock past the fifth full minute, so 30 becomes 25. The inactivity
    // limit is off, or it could end the run during the sleep.
    kit_sleep(kit, 5 * 60000 + 10);
    EXPECT_EQ(c.minutes_left, 25);
    kit_exit(kit, 0, 0);
    EXPECT_EQ(read_bytes(dir / "door.sys"), door_sys("38400", "25", "\n"));
    // The write-back must keep the name's case and not leave a second DOOR.SYS. Where the file
    // system ignores case, both names lead to the same file, which equivalent() accepts.
    EXPECT_FALSE(std::filesystem::exists(dir / "DOOR.SYS") &&
                 !std::filesystem::equivalent(dir / "DOOR.SYS", dir / "door.sys"));
}

// A large file read in one piece.
std::string whole_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(std::filesystem::file_size(path), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Five minutes of a run with this drop file, then the exit that writes it back.
void run_five_minutes(const std::string& drop_file, KitSystem system, int64_t& now)
{
    // The clock passed as now must be the one behind the system's functions, or the reads and
    // sleeps would count different times. A failed ASSERT leaves only this function, and the test
    // goes on to compare the file.
    Kit kit(std::move(system));
    parse(kit, {"-D", drop_file.c_str()});
    ASSERT_TRUE(kit_load_drop_file(kit));
    kit_init_with_connection(kit, std::make_unique<Silent>(&now), false);
    kit.door_control.inactivity_seconds = 0;
    kit_sleep(kit, 5 * 60000 + 10);
    kit_exit(kit, 0, 0);
}

TEST(KitDropFile, AFileOfAnySizeIsWrittenBackWholeOrNotAtAll)
{
    TempDir dir;
    std::string megabyte;
    // Stops after the first whole line that reaches a megabyte, so the added part ends with a
    // complete line ending.
    while (megabyte.size() < 1024 * 1024)
        megabyte += "a line a BBS added for another door\r\n";
    write_bytes(dir / "DOOR.SYS", door_sys("38400", "30", "\r\n") + megabyte);
    TestSystem world;
    run_five_minutes(dir / "DOOR.SYS", world.system(), world.now);
    // Compared with == inside EXPECT_TRUE, so that a failure doesn't print a megabyte of text.
    EXPECT_TRUE(whole_file(dir / "DOOR.SYS") == door_sys("38400", "25", "\r\n") + megabyte);

    // Too large to hold: never cut, and the reason on standard error.
    const std::string huge =
        door_sys("38400", "30", "\r\n") + std::string(16L * 1024 * 1024, 'x') + "\r\n";
    write_bytes(dir / "DOOR.SYS", huge);
    TestSystem again;
    testing::internal::CaptureStderr();
    run_five_minutes(dir / "DOOR.SYS", again.system(), again.now);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(whole_file(dir / "DOOR.SYS") == huge);
    EXPECT_NE(said.find("DOOR.SYS not written back: it is larger than 16777216 bytes"),
              std::string::npos)
        << said;
}

TEST(KitDropFile, TemporariesOfAnEarlierWriteBackAreRemoved)
{
    TempDir dir;
    write_bytes(dir / "DOOR.SYS", door_sys("38400", "30", "\r\n"));
    write_bytes(dir / ".DOOR.SYS.k1LLed", "a write-back cut short by SIGKILL");
    const std::time_t now = std::time(nullptr);
    // The leftover is dated two hours back, so it can't be taken for a write-back still going on.
    const struct timespec times[2] = {{now - 7200, 0}, {now - 7200, 0}};
    ::utimensat(AT_FDCWD, (dir / ".DOOR.SYS.k1LLed").c_str(), times, 0);
    TestSystem world;
    KitSystem system = world.system();
    // The file's age is measured against the wall clock. TestSystem's fixed time of 0 would put
    // the file far in the future, so this test uses the real time.
    system.wall_clock = [now] { return now; };
    Kit kit(system);
    parse(kit, {"-D", (dir / "DOOR.SYS").c_str()});
    ASSERT_TRUE(kit_load_drop_file(kit));
    // The leftover goes when the drop file is loaded, before the kit is started.
    EXPECT_FALSE(std::filesystem::exists(dir / ".DOOR.SYS.k1LLed"));
}

TEST(KitDropFile, UnchangedFileIsNotRewritten)
{
    TempDir dir;
    write_bytes(dir / "DOOR.SYS", door_sys("2400", "60", "\r\n"));
    struct stat before {};
    stat((dir / "DOOR.SYS").c_str(), &before);
    TestSystem world;
    Kit kit(world.system());
    kit.door_control.drop_file_path = dir / "DOOR.SYS";
    ASSERT_TRUE(kit_load_drop_file(kit));
    kit_init_with_connection(kit, std::make_unique<Silent>(&world.now), false);
    kit_exit(kit, 1, 0);
    struct stat after {};
    stat((dir / "DOOR.SYS").c_str(), &after);
    // The same inode shows that no new file was put in its place: with no minutes used there is
    // nothing to write back.
    EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST(KitDropFile, TimeCapAndLocalFromSpeedZero)
{
    TempDir dir;
    write_bytes(dir / "DOOR.SYS", door_sys("0", "90", "\r\n"));
    TestSystem world;
    Kit kit(world.system());
    // The 200 minutes given here are taken although the file has only 90, and the speed of 0 is
    // kept as read.
    parse(kit, {"-D", (dir / "DOOR.SYS").c_str(), "-TIMELEFT", "200"});
    ASSERT_TRUE(kit_load_drop_file(kit));
    EXPECT_EQ(kit.door_control.baud_rate, 0);
    EXPECT_EQ(kit.door_control.minutes_left, 200);
}

// A drop file with a speed of 0 makes a local run, whose day-long limit is the door's: the caller
// keeps the time the file gave, less the minutes the run took.
TEST(KitDropFile, LocalRunWritesBackTheCallersOwnTime)
{
    TempDir dir;
    write_bytes(dir / "DOOR.SYS", door_sys("0", "30", "\r\n"));
    TestSystem world;
    Kit kit(world.system());
    kit.door_control.drop_file_path = dir / "DOOR.SYS";
    ASSERT_TRUE(kit_load_drop_file(kit));
    kit_init_with_connection(kit, std::make_unique<Silent>(&world.now), true);
    kit.door_control.minutes_left = 1440; // what the door gives a local run
    kit.door_control.inactivity_seconds = 0;
    // Two full minutes pass, so the file gets 30 - 2 = 28. Counting down from the door's 1440
    // would have written 1438 and given the caller nearly a day.
    kit_sleep(kit, 2 * 60000 + 10);
    kit_exit(kit, 1, 0);
    EXPECT_EQ(read_bytes(dir / "DOOR.SYS"), door_sys("0", "28", "\r\n"));
}

TEST(KitDropFile, EmptyNewestFileCountsAsNone)
{
    TempDir dir;
    write_bytes(dir / "DOOR.SYS", door_sys("2400", "60", "\r\n"));
    write_bytes(dir / "DOOR32.SYS", "");
    TestSystem world;
    Kit kit(world.system());
    kit.door_control.drop_file_path = dir.path();
    // The empty DOOR32.SYS is passed over and loading still succeeds. The path, set to the
    // directory, then names the file that was really used, which is the one to write back.
    ASSERT_TRUE(kit_load_drop_file(kit));
    EXPECT_EQ(kit.door_control.drop_file_path, dir / "DOOR.SYS");
}

TEST(KitDropFile, LockoutWritesSecurityZero)
{
    TempDir dir;
    // The eighth line, 255, is the security level. It is the single line that differs in the
    // expected bytes at the end.
    write_bytes(dir / "door32.sys", "0\n-1\n0\nBBS\n1\nSysop\n\n255\n60\n1\n1\n");
    TestSystem world;
    Kit kit(world.system());
    kit.door_control.drop_file_path = dir.path();
    ASSERT_TRUE(kit_load_drop_file(kit));
    EXPECT_EQ(kit.door_control.baud_rate, 0);
    kit_init_with_connection(kit, std::make_unique<Silent>(&world.now), true);
    kit.door_control.key_lockout = 0x2600; // Alt-L
    // ESC and l arriving at the same moment are decoded as Alt-L. They go straight into the
    // decoder, because Silent never delivers a byte.
    kit.state().decoder.feed(27, world.now);
    kit.state().decoder.feed('l', world.now);
    // The lockout key isn't handed to the door: this one call returns no key, ends the run and
    // writes the file, without a kit_exit from the test.
    EXPECT_TRUE(kit_get_key(kit, false).is_none());
    EXPECT_TRUE(kit_ended(kit));
    EXPECT_EQ(read_bytes(dir / "door32.sys"), "0\n-1\n0\nBBS\n1\nSysop\n\n0\n60\n1\n1\n");
}

} // namespace
