// The real door started the way real BBSes start their external editor, with their habits:
//   WWIV 5     lower-case files in the instance's temp directory (msginf, door.sys with LF line
//              ends, and no msgtmp for a new post), the door run in that directory by its full
//              path, the caller on a cooked 80 x 25 pseudo-terminal (STDIO) or on the inherited
//              socket (DOOR32.SYS with comm type 0 and the time left in seconds); "saved" is
//              msgtmp's whole-second modification time, the errorlevel is ignored.
//   Magicka    upper-case MSGINF and MSGTMP (the original text unquoted, at 80 columns) in
//              node<N>/ beside a lower-case door.sys that says 25 rows, the caller on a cooked
//              80 x 24 pseudo-terminal, the command a wrapper script run without a shell from the
//              BBS's own directory; "saved" is MSGTMP's presence, the errorlevel is ignored.
//   Synchronet SBBSNODE, "Lowercase Filename" (msginf, quotes.txt, door.sys), -D naming the node
//              directory, the quote source QUOTES.TXT.
// Each test checks what that BBS then finds in the node directory.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <sys/stat.h>
#include <termios.h>

using namespace std::chrono_literals;

namespace {

constexpr auto start_limit = 10s;
const std::string key_help = "\xC4\xC4\xC4\xC4 CTRL+O=Save ";
const std::string wwiv_msginf = "Jo Caller\r\nJames Coyle\r\nRe: the meeting\r\n12\r\nGeneral\r\nNO\r\n";

time_t modified_second(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mtim.tv_sec : -1;
}

// WWIV: the instance temp directory (here node/) holds lower-case files, the door runs there by
// its full path as "-O %I -D %R", the caller on a cooked 80 x 25 pseudo-terminal.
LaunchOptions wwiv_stdio_launch(const DoorNode& node)
{
    LaunchOptions options;
    options.program = node.program();
    options.arguments = {"-O", node.node(), "-D", node.node() + "door.sys"};
    options.directory = node.node();
    options.link = Link::pty;
    options.cooked_bbs_terminal = true;
    options.rows = 25;
    options.environment = {"TERM=ansi-bbs"};
    return options;
}

void wwiv_node(const DoorNode& node)
{
    // The temp directory is not the door's: the external files directory is absolute.
    node.write_config({node.dir.file("door/")});
    node.dir.write("node/msginf", wwiv_msginf);
    node.dir.write("node/door.sys", door_sys_text(38400, 10, 48, 25, "\n"));
}

} // namespace

TEST(WwivEndToEnd, NewPostIsSavedAsLowerCaseMsgtmp)
{
    DoorNode node;
    wwiv_node(node);
    DoorSession caller(wwiv_stdio_launch(node), 25, 80, false);
    ASSERT_TRUE(caller.wait_for("ML : 500", start_limit));
    EXPECT_EQ(caller.row(24).substr(0, key_help.size()), key_help);
    ASSERT_TRUE(caller.step("A new post for WWIV.", "WWIV."));
    EXPECT_EQ(caller.save(), 0);
    EXPECT_EQ(node.dir.read("node/msgtmp"), "A new post for WWIV.\r\n\r\n");
    const std::vector<std::string> files = {"door.sys", "msginf", "msgtmp"};
    EXPECT_EQ(node.dir.list("node"), files) << "no upper-case MSGTMP beside it";
}

// A reply: WWIV's msgtmp holds the original text unquoted, and a stale upper-case MSGTMP (another
// caller's text from an older run) lies beside it. Only msgtmp is quoted and written; its
// modification time moves on by at least a whole second, which is how WWIV tells a save.
TEST(WwivEndToEnd, ReplyUsesMsgtmpAndNeverTheStaleUpperCaseFile)
{
    DoorNode node;
    wwiv_node(node);
    node.dir.write("node/msgtmp", "Shall we meet on Friday?\r\n");
    node.dir.write("node/MSGTMP", "Private mail of the last caller\r\n");
    const time_t before = modified_second(node.dir.file("node/msgtmp"));

    DoorSession caller(wwiv_stdio_launch(node), 25, 80, false);
    ASSERT_TRUE(caller.wait_for("CTRL+U=Quote", start_limit));
    ASSERT_TRUE(caller.step("\x15", "-> Shall we meet on Friday?"));
    EXPECT_EQ(caller.screen().find("Private mail"), std::string::npos);
    ASSERT_TRUE(caller.step("\r", " > Shall we meet on Friday?"));
    ASSERT_TRUE(caller.step("q", "CTRL+U=Quote"));
    ASSERT_TRUE(caller.step("Friday suits me.", "suits me."));
    EXPECT_EQ(caller.save(), 0);

    EXPECT_EQ(node.dir.read("node/msgtmp"), " > Shall we meet on Friday?\r\nFriday suits me.\r\n\r\n");
    EXPECT_GT(modified_second(node.dir.file("node/msgtmp")), before);
    EXPECT_EQ(node.dir.read("node/MSGTMP"), "Private mail of the last caller\r\n");
}

TEST(WwivEndToEnd, QuitRemovesOnlyMsgtmp)
{
    DoorNode node;
    wwiv_node(node);
    node.dir.write("node/msgtmp", "Shall we meet on Friday?\r\n");
    node.dir.write("node/MSGTMP", "Private mail of the last caller\r\n");
    DoorSession caller(wwiv_stdio_launch(node), 25, 80, false);
    ASSERT_TRUE(caller.wait_for("CTRL+U=Quote", start_limit));
    ASSERT_TRUE(caller.step("\x11", " Quit without saving message? "));
    caller.keys("y");
    EXPECT_EQ(caller.door().wait(5s), 1);
    EXPECT_FALSE(node.dir.exists("node/msgtmp"));
    EXPECT_TRUE(node.dir.exists("node/MSGTMP"));
}

// Without STDIO WWIV hands the door its socket: DOOR32.SYS (lower case, LF) gives comm type 0 on
// Unix, the socket on line 2, "WWIV" on line 4 and the time left in seconds on line 9. The time
// goes back in seconds: 47 minutes (the %T WWIV passes) as 2820, never the day's 1439.
TEST(WwivEndToEnd, SocketCallerWithSecondsOnDoor32Line9)
{
    DoorNode node;
    node.write_config({node.dir.file("door/")});
    node.dir.write("node/msginf", wwiv_msginf);
    node.dir.write("node/door32.sys",
                   "0\n7\n38400\nWWIV\n3\nJo Caller\nJo\n10\n2880\n1\n1\n");
    LaunchOptions options;
    options.program = node.program();
    options.arguments = {"-O", node.node(), "-D", node.node() + "door32.sys", "-TIMELEFT", "47"};
    options.directory = node.node();
    options.link = Link::socket;
    options.socket_fd_number = 7;
    DoorSession caller(options, 25, 80, false);
    ASSERT_TRUE(caller.wait_for("ML : 500", start_limit));
    ASSERT_TRUE(caller.step("Over the socket.", "socket."));
    EXPECT_EQ(caller.save(), 0);
    EXPECT_EQ(node.dir.read("node/msgtmp"), "Over the socket.\r\n\r\n");
    EXPECT_EQ(node.dir.read("node/door32.sys"),
              "0\n7\n38400\nWWIV\n3\nJo Caller\nJo\n10\n2820\n1\n1\n");
}

namespace {

// Magicka: the BBS directory (here the test's) holds node1/ with MSGINF, MSGTMP and door.sys;
// the editor command is the sample wrapper script, run without a shell as "<script> 1 <socket>"
// from the BBS's own directory, the caller on a cooked 80 x 24 pseudo-terminal.
struct MagickaBoard {
    DoorNode node;

    MagickaBoard()
    {
        node.write_config({node.dir.file("door/")});
        node.dir.write("node1/MSGINF",
                       "Jo Caller\r\nJames Coyle\r\nRe: the meeting\r\n12\r\nGeneral\r\nNO\r\n");
        node.dir.write("node1/door.sys", door_sys_text(38400, 10, 48, 25));
    }

    LaunchOptions launch() const
    {
        LaunchOptions options;
        options.program = std::string(SCRIV_SOURCE_DIR) + "/sample/magicka-editor";
        options.arguments = {"1", "5"};
        options.directory = node.dir.path();
        options.environment = {"SCRIVLET_PROGRAM=" + node.program(),
                               "MAGICKA_DIR=" + node.dir.path(), "TERM=xterm"};
        options.link = Link::pty;
        options.cooked_bbs_terminal = true;
        options.rows = 24;
        return options;
    }
};

} // namespace

TEST(MagickaEndToEnd, ReplyOnACookedTwentyFourRowTerminal)
{
    MagickaBoard board;
    // Magicka splits the original text at 80 columns and leaves it unquoted.
    const std::string eighty = "Magicka splits the original text at eighty columns, and a line "
                               "may be that long.";
    board.node.dir.write("node1/MSGTMP", eighty + "\r\nSee you there.\r\n");
    board.node.dir.write("door/SCRIVLET.INI", "; this board's own settings\nINITIALS\n");

    DoorSession caller(board.launch(), 24, 80, false);
    ASSERT_TRUE(caller.wait_for("ML : 500", start_limit));
    // DOOR.SYS says 25 rows, the terminal has 24: the status line keeps to row 24.
    EXPECT_EQ(caller.row(23).substr(0, key_help.size()), key_help);
    EXPECT_NE(caller.row(24).find("ML : 500"), std::string::npos);
    termios settings{};
    ASSERT_EQ(tcgetattr(caller.door().control_fd(), &settings), 0);
    EXPECT_EQ(settings.c_iflag & (ISTRIP | IXON | ICRNL), 0u) << "the door reads the caller raw";
    EXPECT_EQ(settings.c_lflag & (ECHO | ICANON | ISIG), 0u);

    ASSERT_TRUE(caller.step("\x15", "[ENTER]=Quote line"));
    ASSERT_TRUE(caller.step("\r\r", "-> "));
    ASSERT_TRUE(caller.step("q", "CTRL+U=Quote"));
    // A byte with the eighth bit (CP437 e acute) and Ctrl-S (XOFF to a cooked terminal; the
    // search command here) reach the door as they are.
    ASSERT_TRUE(caller.step("Caf\x82 at noon suits me, and I will bring the minutes of the last "
                            "meeting with me.",
                            "the last meeting with"));
    ASSERT_TRUE(caller.step("\x13", " Search Command : "));
    caller.keys("\x1b");
    EXPECT_EQ(caller.save(), 0);

    EXPECT_EQ(board.node.dir.read("node1/MSGTMP"),
              " JC> Magicka splits the original text at eighty columns, and a line may be\r\n"
              " JC> that long.\r\n"
              " JC> See you there.\r\n"
              "Caf\x82 at noon suits me, and I will bring the minutes of the last meeting with\r\n"
              "me.\r\n\r\n")
        << "every quoted word kept, marked with the author's initials (SCRIVLET.INI); the wrapped "
           "line ends in CR LF (the wrapper's -HARDCR), not byte 141";
}

// Magicka counts MSGTMP's presence after the editor as a save and ignores the errorlevel: a
// caller who quits or hangs up leaves none.
TEST(MagickaEndToEnd, QuitAndHangUpLeaveNoMsgtmp)
{
    for (const bool hang_up : {false, true}) {
        SCOPED_TRACE(hang_up ? "hang-up" : "quit");
        MagickaBoard board;
        board.node.dir.write("node1/MSGTMP", "The original author's text.\r\n");
        DoorSession caller(board.launch(), 24, 80, false);
        ASSERT_TRUE(caller.wait_for("ML : 500", start_limit));
        ASSERT_TRUE(caller.step("Half a reply", "Half a reply"));
        if (hang_up) {
            caller.door().hang_up();
            EXPECT_EQ(caller.door().wait(3s), 0);
        } else {
            ASSERT_TRUE(caller.step("\x11", " Quit without saving message? "));
            caller.keys("y");
            EXPECT_EQ(caller.door().wait(5s), 1);
        }
        EXPECT_FALSE(board.node.dir.exists("node1/MSGTMP"));
    }
}

// A run that ends before the editor starts leaves no MSGTMP for a BBS to post as the caller's
// reply: no SCRIVLET.CFG, no drop file, a path too long, the help option. Under Magicka's names
// and under WWIV's (where the stale upper-case MSGTMP beside msgtmp stays).
TEST(BbsEndToEnd, EveryStartUpFailureRemovesTheReply)
{
    struct Case {
        const char* name;
        bool config;
        std::vector<std::string> extra;
        std::string printed;
    };
    const std::string huge(PATH_MAX, 'x');
    const Case cases[] = {
        {"no SCRIVLET.CFG", false, {}, "Could not find SCRIVLET.CFG!"},
        {"no drop file", true, {"-D", "missing/door.sys"}, "couldn't find drop file"},
        {"a path too long", true, {"-D", "/" + huge}, "longer than this system allows"},
        {"the help option", true, {"-?"}, "-MAXLINES x"},
    };
    for (const Case& c : cases) {
        for (const bool wwiv : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (wwiv ? " (WWIV)" : " (Magicka)"));
            DoorNode node;
            if (c.config)
                node.write_config({node.dir.file("door/")});
            const std::string reply = wwiv ? "node/msgtmp" : "node/MSGTMP";
            node.dir.write(wwiv ? "node/msginf" : "node/MSGINF", wwiv_msginf);
            node.dir.write(reply, "The original author's text.\r\n");
            node.dir.write(wwiv ? "node/door.sys" : "node/DOOR.SYS", door_sys_text(38400, 10, 48, 25));
            if (wwiv)
                node.dir.write("node/MSGTMP", "A stale file of an older run.\r\n");
            LaunchOptions options;
            options.program = node.program();
            options.arguments = {"-O", node.node()};
            options.arguments.insert(options.arguments.end(), c.extra.begin(), c.extra.end());
            options.directory = node.dir.path();
            options.link = Link::pipes;
            DoorProcess door(options);
            EXPECT_EQ(door.wait(start_limit), 1);
            EXPECT_NE(door.output().find(c.printed), std::string::npos) << door.output();
            EXPECT_FALSE(node.dir.exists(reply));
            EXPECT_EQ(node.dir.exists("node/MSGTMP"), wwiv) << "the stale one is not the BBS's";
        }
    }
}

// Synchronet with "Lowercase Filename": SBBSNODE names the node directory, -D %n too, and the quote
// source is quotes.txt; the saved file is msgtmp.
TEST(SynchronetEndToEnd, LowerCaseFilesWithQuotesTxt)
{
    DoorNode node;
    node.write_config({node.dir.file("door/")});
    node.dir.write("node/msginf", "Jo Caller\r\nJames Coyle\r\nRe: lists\r\n3\r\nGeneral\r\nNO\r\n");
    node.dir.write("node/quotes.txt", "Is the list up to date?\r\n");
    node.dir.write("node/door.sys", door_sys_text(38400, 10, 48, 24));
    LaunchOptions options;
    options.program = node.program();
    options.arguments = {"-D", node.node()};
    options.directory = node.dir.path();
    options.environment = {"SBBSNODE=" + node.node(), "TERM=ansi-bbs"};
    options.link = Link::pty;
    options.rows = 24;
    DoorSession caller(options, 24, 80, false);
    ASSERT_TRUE(caller.wait_for("CTRL+U=Quote", start_limit));
    ASSERT_TRUE(caller.step("\x15", "-> Is the list up to date?"));
    ASSERT_TRUE(caller.step("\rq", "CTRL+U=Quote"));
    ASSERT_TRUE(caller.step("It is.", "It is."));
    EXPECT_EQ(caller.save(), 0);
    EXPECT_EQ(node.dir.read("node/msgtmp"), " > Is the list up to date?\r\nIt is.\r\n\r\n");
    EXPECT_FALSE(node.dir.exists("node/MSGTMP"));
}
