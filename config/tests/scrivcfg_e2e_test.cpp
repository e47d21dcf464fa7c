// scrivcfg itself in a pseudo-terminal, with libvterm as the sysop's terminal: what the screen
// shows, the bytes of SCRIVLET.CFG it writes, and the terminal it leaves behind.
#include "common/config_record.h"
#include "tests/e2e/harness/caller_terminal.h"
#include "tests/e2e/harness/door_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/ioctl.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The escape sequences an xterm sends for these keys, matching the TERM given to the program.
const std::string up = "\x1b[A", down = "\x1b[B", left = "\x1b[D", right = "\x1b[C";
const std::string home = "\x1b[H", end = "\x1b[F", page_up = "\x1b[5~", page_down = "\x1b[6~";
const std::string enter = "\r", backspace = "\x7f";

std::string bytes_of(const ConfigRecord& record)
{
    const ConfigBytes bytes = encode_config(record);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string repeat(const std::string& key, int times)
{
    std::string keys;
    for (int i = 0; i < times; ++i)
        keys += key;
    return keys;
}

// The characters of a row from a column on (ASCII only, as the values are).
std::string text_at(const CallerTerminal& terminal, int row, int column, int length)
{
    // Rows and columns count from 1. The cast keeps only the low byte of the code point, so U+00E9
    // compares equal to "\xe9".
    std::string text;
    for (int i = 0; i < length; ++i)
        text += static_cast<char>(terminal.character_at(row, column + i));
    return text;
}

// Runs the program on a pseudo-terminal and replays its output into an emulated screen that the
// tests inspect. The program starts in the constructor with the TempDir as its directory, so a
// file it should find at start must be written before, and the TempDir must outlive the run. Tests
// wait for the title before sending keys, and call wait_exit before judging what was saved on
// exit.
class ScrivcfgRun {
public:
    // locale: the LC_ALL the program gets; by default C.UTF-8, or C when utf8 is false.
    explicit ScrivcfgRun(const TempDir& dir, bool utf8 = true, int rows = 25,
                         std::vector<std::string> arguments = {}, std::string locale = {})
        : process_(LaunchOptions{SCRIVCFG_PATH, std::move(arguments), dir.path(),
                                 {"LC_ALL=" + (locale.empty() ? utf8 ? "C.UTF-8" : "C" : locale),
                                  "TERM=xterm"},
                                 Link::pty, rows, 80}),
          terminal_(rows, 80, utf8)
    {
    }

    // Polls in 20 ms steps until the text is on the emulated screen, then settles, so on success
    // the caller can check other cells of the same frame. Returns false once the limit has passed.
    bool wait_for(std::string_view text, std::chrono::milliseconds limit = 5000ms)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            pump(20ms);
            if (terminal_.contains(text)) {
                settle();
                return true;
            }
        }
        return false;
    }
    // The text is there, but the rest of the frame may still be on its way: read until the
    // program has sent nothing for a while.
    void settle()
    {
        // Stops at the first 150 ms window that brings no new bytes; the 3 second limit keeps a
        // program that never falls silent from holding up the test.
        const auto deadline = std::chrono::steady_clock::now() + 3000ms;
        size_t seen = fed_;
        do {
            seen = fed_;
            pump(150ms);
        } while (fed_ != seen && std::chrono::steady_clock::now() < deadline);
    }
    // Waits until the cells from (row, column) show text.
    bool wait_for_cells(int row, int column, const std::string& text)
    {
        // Unlike wait_for, this returns as soon as the cells match, without settling, so other
        // parts of the screen may still be changing.
        const auto deadline = std::chrono::steady_clock::now() + 5000ms;
        while (std::chrono::steady_clock::now() < deadline) {
            pump(20ms);
            if (text_at(terminal_, row, column, static_cast<int>(text.size())) == text)
                return true;
        }
        return false;
    }
    // Keys, then time for the program to draw their effect.
    void keys(const std::string& bytes)
    {
        // The 60 ms are a pause, not a guarantee: checks that depend on the effect use wait_for or
        // wait_for_cells afterwards.
        process_.send(bytes);
        pump(60ms);
    }
    // ESC alone: the key decoder takes it once nothing follows for a quarter of a second.
    void escape()
    {
        // 500 ms is twice the decoder's wait. A key sent sooner could join the ESC and be read as
        // part of an escape sequence.
        process_.send("\x1b");
        pump(500ms);
    }
    int wait_exit()
    {
        // Output that arrived while waiting is fed to the screen too, so checks after the exit see
        // the program's last bytes.
        const int status = process_.wait(5000ms);
        terminal_.feed(process_.output().substr(fed_));
        fed_ = process_.output().size();
        return status;
    }
    void pump(std::chrono::milliseconds time)
    {
        process_.read_for(time);
        // The process output only grows, so just the part from fed_ on is new. Feeding earlier
        // bytes again would replay old drawing over the current screen.
        terminal_.feed(std::string_view(process_.output()).substr(fed_));
        fed_ = process_.output().size();
    }

    const CallerTerminal& terminal() const { return terminal_; }
    DoorProcess& process() { return process_; }
    const std::string& output() const { return process_.output(); }
    // What came after the program gave the terminal back (the last cursor-show).
    std::string after_restore() const
    {
        // The sequence is 6 bytes long, hence at + 6. A run that never showed the cursor also
        // gives an empty string, so emptiness alone does not prove a restore.
        const size_t at = output().rfind("\x1b[?25h");
        return at == std::string::npos ? std::string() : output().substr(at + 6);
    }

private:
    DoorProcess process_;
    CallerTerminal terminal_;
    // How many bytes of the process output the emulated terminal has already been fed.
    size_t fed_ = 0;
};

// Call after wait_exit, when the screen has received everything, and only for runs of 25 rows. It
// looks for the last sequence of attributes off, clear screen and cursor home, requires the cursor
// to be shown after it, and checks in column 40 that no row keeps a background colour.
void expect_terminal_restored(const ScrivcfgRun& run)
{
    const std::string& output = run.output();
    const size_t reset = output.rfind("\x1b[0m\x1b[2J\x1b[H");
    ASSERT_NE(reset, std::string::npos);
    EXPECT_NE(output.find("\x1b[?25h", reset), std::string::npos);
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(run.terminal().background_at(row, 40), -1) << "row " << row;
}

} // namespace

TEST(Scrivcfg, EscapeAtOnceWritesTheDefaults)
{
    TempDir dir;
    ScrivcfgRun run(dir);
    ASSERT_TRUE(run.wait_for("Setup For Scrivlet v2.00"));
    EXPECT_TRUE(run.terminal().contains("Directory of external files :"));
    EXPECT_TRUE(run.terminal().contains(" ESC = Exit/Save \u2502"));
    EXPECT_EQ(run.terminal().character_at(1, 1), 0x2592u);  // ▒
    EXPECT_EQ(run.terminal().background_at(1, 1), 1);
    // The entries stand one per row from row 12, so entry n is on row 12 + n; the later tests rely
    // on this.
    EXPECT_EQ(run.terminal().foreground_at(12, 7), 15);     // the selected label
    EXPECT_EQ(run.terminal().background_at(12, 7), 0);
    EXPECT_EQ(run.terminal().foreground_at(13, 7), 14);     // yellow on blue
    EXPECT_EQ(run.terminal().background_at(25, 30), 3);     // the help line on cyan
    run.escape();
    EXPECT_EQ(run.wait_exit(), 0);
    // The file did not exist before: leaving without a change still creates it.
    EXPECT_EQ(dir.read("SCRIVLET.CFG"), bytes_of(ConfigRecord{}));
    expect_terminal_restored(run);
    EXPECT_EQ(run.after_restore(), "");
}

// 80 x 24, the size most terminals open at: the status line is the terminal's last row, the help
// line follows the highlight there, and a setting is edited as on 25 rows.
TEST(Scrivcfg, WorksOnA24RowTerminal)
{
    TempDir dir;
    ScrivcfgRun run(dir, true, 24);
    ASSERT_TRUE(run.wait_for("Setup For Scrivlet v2.00"));
    EXPECT_NE(run.terminal().row(24).find(" ESC = Exit/Save \u2502"), std::string::npos)
        << run.terminal().row(24);
    EXPECT_EQ(run.terminal().background_at(24, 30), 3);
    EXPECT_NE(run.terminal().row(23).find("\u2592"), std::string::npos) << "the menu's shadow row";
    run.keys(down);
    EXPECT_TRUE(run.wait_for_cells(24, 20, "Enter user security level"));
    // Enter opens the field with its present value, 90; two backspaces empty it before 77 is
    // typed.
    run.keys(enter + repeat(backspace, 2) + "77" + enter);
    EXPECT_TRUE(run.wait_for_cells(13, 40, "77"));
    run.escape();
    EXPECT_EQ(run.wait_exit(), 0);
    const std::string bytes = dir.read("SCRIVLET.CFG");
    ASSERT_EQ(bytes.size(), 106u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[41]), 77);
}

TEST(Scrivcfg, EverySettingEditedAndWrittenInPlace)
{
    TempDir dir;
    ConfigRecord start;
    start.reserved = {};
    // No setting edits the reserved bytes, so this mark must come back unchanged at offset 53.
    start.reserved[0] = 0x5A; // carried
    dir.write("SCRIVLET.CFG", bytes_of(start));
    ScrivcfgRun run(dir);
    ASSERT_TRUE(run.wait_for("Setup For Scrivlet v2.00"));
    run.keys(enter + "/bbs/Ext" + enter);
    // 70000 does not fit the two bytes of the level, whose largest value is 65535. After the
    // refusal the old 90 is shown again, so the next edit also needs two backspaces.
    run.keys(down + enter + repeat(backspace, 2) + "70000" + enter); // refused: bell
    EXPECT_TRUE(run.wait_for_cells(13, 40, "90   "));
    run.keys(enter + repeat(backspace, 2) + "1234" + enter);
    run.keys(down + enter + repeat(backspace, 4) + "501" + enter);    // refused: bell
    // The field holds four characters: "120a" fills it, so b and c are turned away. The number is
    // taken from the leading digits, giving 120 at offset 43.
    run.keys(enter + repeat(backspace, 4) + "120abc" + enter);         // "b" and "c" ring
    EXPECT_TRUE(run.wait_for_cells(14, 59, "120a"));
    run.keys(down + enter + repeat(backspace, 3) + "0" + enter);
    run.keys(down + enter);
    ASSERT_TRUE(run.wait_for(" Color Menu "));
    // Right and left step the foreground, page down and page up the background, and down goes to
    // the next area. The foreground wraps from 15 to 0.
    run.keys(right + page_down + down + left + down + page_up); // main 15+1 -> 0 on 1; bold 14-1
    run.escape();
    // Two steps down from choice 0 select choice 2, the value expected at offset 50.
    run.keys(down + enter + down + down + enter);   // personality: RemoteAccess
    run.keys(down + enter + down + enter);          // user dictionaries: No
    run.keys(down + enter + end + enter);           // swap: none
    run.escape();
    EXPECT_EQ(run.wait_exit(), 0);

    const std::string bytes = dir.read("SCRIVLET.CFG");
    ASSERT_EQ(bytes.size(), 106u);
    // The directory was typed without a final slash; the saved text has one added, followed by a
    // zero byte. The length 10 keeps that zero in the expected string.
    EXPECT_EQ(bytes.substr(0, 10), std::string("/bbs/Ext/\0", 10));
    const auto byte = [&](size_t offset) { return static_cast<uint8_t>(bytes[offset]); };
    // Numbers are stored low byte first: 1234 is 0x04D2, so offset 41 holds 0xD2 and offset 42
    // holds 0x04.
    EXPECT_EQ(byte(41) | byte(42) << 8, 1234);
    EXPECT_EQ(byte(43) | byte(44) << 8, 120);
    EXPECT_EQ(byte(45) | byte(46) << 8, 0);
    // A colour byte has the background in its high four bits and the foreground in the low four:
    // 0x10 is 0 on 1, and 0x1D below is 13 on 1.
    EXPECT_EQ(byte(47), 0x10);
    EXPECT_EQ(byte(48), 0x1D);
    EXPECT_EQ(byte(49), 0x7F & 0x0F); // normal menu: background 1 - 1 = 0, foreground 15
    EXPECT_EQ(byte(50), 2);
    EXPECT_EQ(byte(51), 0);
    EXPECT_EQ(byte(52), 2);
    EXPECT_EQ(byte(53), 0x5A);
    // One bell each for 70000, 501, "b" and "c"; a fifth would mean that some other key was
    // refused.
    EXPECT_EQ(std::count(run.output().begin(), run.output().end(), '\a'), 4);
}

TEST(Scrivcfg, PopUpsRestoreWhatTheyCovered)
{
    TempDir dir;
    ScrivcfgRun run(dir);
    ASSERT_TRUE(run.wait_for("Setup For Scrivlet v2.00"));
    // Five steps from entry 0 reach the personality entry on row 17. The wait for its help line
    // lets the frame settle before the snapshot is taken.
    run.keys(repeat(down, 5));
    ASSERT_TRUE(run.wait_for("Select personality or style to use for door status bar"));
    const std::string before = run.terminal().screen_text();
    run.keys(enter);
    ASSERT_TRUE(run.wait_for("Personality Menu"));
    EXPECT_TRUE(run.terminal().contains("RemoteAccess (2.x)"));
    run.keys(down + down);
    run.escape(); // leaves the value
    EXPECT_EQ(run.terminal().screen_text(), before);
    run.keys(up + enter);
    ASSERT_TRUE(run.wait_for("Color Menu"));
    EXPECT_TRUE(run.terminal().contains("\u2191/\u2193 = Select area; \u2192/\u2190 = Foreground"));
    run.escape();
    // Goes back to the personality entry so that highlight and help line match the snapshot; only
    // then can the whole screen be compared.
    run.keys(down);
    ASSERT_TRUE(run.wait_for("Select personality or style to use for door status bar"));
    EXPECT_EQ(run.terminal().screen_text(), before);
    run.escape();
    EXPECT_EQ(run.wait_exit(), 0);
    // The two steps down inside the menu must be forgotten by ESC, so choice 0 is what gets saved.
    EXPECT_EQ(static_cast<uint8_t>(dir.read("SCRIVLET.CFG")[50]), 0);
}

TEST(Scrivcfg, OlderFilesAreConvertedAtStart)
{
    std::string old88(88, '\0');
    old88.replace(0, 5, "/old/");
    old88[41] = 0x2C; old88[42] = 0x01; // max_lines 300
    old88[43] = 0;                      // no user dictionaries
    old88[45] = 1;                      // swap to disk
    old88.replace(67, 4, "NAME");
    std::string old82(82, '\0');
    old82.replace(0, 4, "/82/");
    // Here offset 41 holds the inactivity time, 0x0258 = 600, not the line limit as in the 88-byte
    // layout. The file size is what tells the two apart.
    old82[41] = 0x58; old82[42] = 0x02; // inactivity 600
    old82[43] = 1;
    old82[44] = 2;
    const struct {
        std::string old;
        const char* max_lines_shown;
        const char* minutes_shown;
    } cases[] = {{old88, "300 ", "300 "}, {old82, "1000", "600 "}};
    for (const auto& c : cases) {
        TempDir dir;
        dir.write("SCRIVLET.CFG", c.old);
        ScrivcfgRun run(dir);
        ASSERT_TRUE(run.wait_for("Setup For Scrivlet v2.00"));
        // The expected bytes come from the same conversion function the program's code provides,
        // so the literal values checked on the screen are the independent test of the numbers.
        const ConfigRecord expected = convert_old_config(
            reinterpret_cast<const uint8_t*>(c.old.data()), c.old.size());
        // Read while the program still runs and before any key is sent, so the write cannot come
        // from the save on exit.
        EXPECT_EQ(dir.read("SCRIVLET.CFG"), bytes_of(expected)); // converted before anything else
        // The trailing space in "300 " makes sure the number ends there; a longer one such as 3000
        // would not match.
        EXPECT_TRUE(run.wait_for_cells(14, 59, c.max_lines_shown));
        EXPECT_TRUE(run.wait_for_cells(15, 56, c.minutes_shown));
        run.escape();
        EXPECT_EQ(run.wait_exit(), 0);
        EXPECT_EQ(dir.read("SCRIVLET.CFG"), bytes_of(expected));
    }
}

TEST(Scrivcfg, SignalsGiveTheTerminalBack)
{
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        TempDir dir;
        ScrivcfgRun run(dir);
        ASSERT_TRUE(run.wait_for("Setup For Scrivlet v2.00"));
        // Leaves the directory field open with unsaved text, so the signal arrives in the middle
        // of an edit.
        run.keys(enter + "/typed");
        run.process().signal(number);
        // The status is 128 plus the signal number, as shells report it: SIGINT (2) gives 130,
        // SIGTERM (15) gives 143.
        EXPECT_EQ(run.wait_exit(), 128 + number);
        expect_terminal_restored(run);
        EXPECT_FALSE(dir.exists("SCRIVLET.CFG")) << "nothing saved on signal " << number;
    }
}

TEST(Scrivcfg, FailedWriteIsReportedAfterTheTerminalIsBack)
{
    TempDir dir;
    ScrivcfgRun run(dir);
    ASSERT_TRUE(run.wait_for("Setup For Scrivlet v2.00"));
    // Something that cannot be replaced now stands at the name.
    std::filesystem::create_directory(dir.file("SCRIVLET.CFG"));
    // The directory is made only after the first frame, so loading found no file and succeeded.
    // With an entry inside, it can be neither replaced by a rename nor removed as an empty
    // directory.
    dir.write("SCRIVLET.CFG/keep", "x");
    run.escape();
    EXPECT_EQ(run.wait_exit(), 1);
    const std::string message = run.after_restore();
    EXPECT_NE(message.find("scrivcfg: the settings were not saved: SCRIVLET.CFG: "),
              std::string::npos)
        << message;
    EXPECT_EQ(dir.read("SCRIVLET.CFG/keep"), "x");
}

TEST(Scrivcfg, SmallTerminalGetsAMessage)
{
    TempDir dir;
    // 88 bytes is a size that is normally converted at start, so finding it unchanged shows that
    // the terminal size is checked before the file is touched.
    const std::string old(88, '\x01');
    dir.write("SCRIVLET.CFG", old);
    ScrivcfgRun run(dir, true, 23);
    EXPECT_EQ(run.wait_exit(), 1);
    EXPECT_NE(run.output().find("at least 80 columns and 24 rows;"), std::string::npos);
    EXPECT_NE(run.output().find("this one has 80 columns and 23 rows."), std::string::npos)
        << run.output();
    // Not one escape byte: the message is plain text and the screen was never taken over.
    EXPECT_EQ(run.output().find('\x1b'), std::string::npos);
    EXPECT_EQ(dir.read("SCRIVLET.CFG"), old); // not converted by a run that could not start
}

TEST(Scrivcfg, ResizedTooSmallShowsTheMessageUntilItFitsAgain)
{
    TempDir dir;
    ScrivcfgRun run(dir);
    ASSERT_TRUE(run.wait_for("Setup For Scrivlet v2.00"));
    // Setting the size on the controlling side makes the kernel signal the program. The emulated
    // screen itself stays at 80 by 25, so it can show both the message and the redrawn menu.
    const auto resize = [&](unsigned short columns, unsigned short rows) {
        struct winsize size {};
        size.ws_col = columns;
        size.ws_row = rows;
        ::ioctl(run.process().control_fd(), TIOCSWINSZ, &size); // the program gets SIGWINCH
    };
    resize(70, 20);
    ASSERT_TRUE(run.wait_for("this one has 70 columns and 20 rows"));
    EXPECT_FALSE(run.terminal().contains("Setup For Scrivlet"));
    run.keys(down); // keys still count while the screen waits
    resize(80, 25);
    ASSERT_TRUE(run.wait_for("Setup For Scrivlet v2.00"));
    EXPECT_FALSE(run.terminal().contains("this one has"));
    EXPECT_EQ(run.terminal().foreground_at(13, 7), 15); // the highlight moved to item 1
    run.escape();
    EXPECT_EQ(run.wait_exit(), 0);
}

TEST(Scrivcfg, HelpLeavesTheTerminalAlone)
{
    for (const char* option : {"--help", "-h", "-?"}) {
        TempDir dir;
        ScrivcfgRun run(dir, true, 25, {option});
        EXPECT_EQ(run.wait_exit(), 0) << option;
        EXPECT_NE(run.output().find("SCRIVLET.CFG"), std::string::npos);
        EXPECT_EQ(run.output().find('\x1b'), std::string::npos);
        EXPECT_FALSE(dir.exists("SCRIVLET.CFG"));
    }
}

TEST(Scrivcfg, EightBitLocaleGetsCp437)
{
    TempDir dir;
    ScrivcfgRun run(dir, false);
    ASSERT_TRUE(run.wait_for("Setup For Scrivlet v2.00"));
    // Each glyph arrives as a single CP437 byte: 0xB1 is the shade and 0xC9 the double-line
    // corner. The string index starts at 0, so [9] is column 10.
    EXPECT_EQ(run.terminal().row(1)[0], '\xB1');
    EXPECT_EQ(run.terminal().row(2)[9], '\xC9');
    run.escape();
    EXPECT_EQ(run.wait_exit(), 0);
}

TEST(Scrivcfg, UtfEightLocaleNotInstalledStillGetsUtfEight)
{
    TempDir dir;
    // setlocale cannot load such a name, so a program relying on the active locale alone would
    // fall back to eight-bit output.
    ScrivcfgRun run(dir, true, 25, {}, "xx_XX.UTF-8"); // a name no system has installed
    ASSERT_TRUE(run.wait_for("Setup For Scrivlet v2.00"));
    EXPECT_EQ(run.terminal().character_at(1, 1), 0x2592u); // ▒
    EXPECT_TRUE(run.terminal().contains(" ESC = Exit/Save \u2502"));
    run.keys(enter + "\xc3\xa9");  // é typed in UTF-8 on the directory entry
    // If the two UTF-8 bytes were taken as separate characters, the first cell would show
    // something other than é.
    EXPECT_TRUE(run.wait_for_cells(12, 37, "\xe9")); // one CP437 character, shown as é
    run.keys(enter);
    run.escape();
    EXPECT_EQ(run.wait_exit(), 0);
    EXPECT_EQ(dir.read("SCRIVLET.CFG"), bytes_of(ConfigRecord{})); // CP437 0x82, trimmed away
}
