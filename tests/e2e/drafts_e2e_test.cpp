// Never losing a caller's words, against the real door: a caller who hangs up while typing, in
// the spell check, in the quote window or in an upload calls again on another node and restores
// the draft; SIGTERM, the inactivity limit and a save that fails keep the text too; the warnings
// before the time and inactivity limits; a -F file too long for the text and a paste past the
// line limit say so; another user's draft and a damaged one are never offered.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {
constexpr auto start_limit = 10s;
constexpr int nobody = 65534;
const std::string key_help = "\xC4\xC4\xC4\xC4 CTRL+O=Save ";

// A warning's bell has come (it follows the message's text).
bool bell_rung(DoorSession& caller)
{
    return caller.door().read_until(
        [](const std::string& output) { return output.find('\a') != std::string::npos; }, 5s);
}

// A DOOR.SYS for a caller with this user number (line 26).
std::string door_sys_of(int user)
{
    std::string text = door_sys_text(38400, 10, 30, 25);
    size_t line_start = 0;
    for (int line = 1; line < 26; ++line)
        line_start = text.find("\r\n", line_start) + 2;
    const size_t line_end = text.find("\r\n", line_start);
    return text.replace(line_start, line_end - line_start, std::to_string(user));
}

// A BBS with a door and two nodes; the external files (and DRAFTS/) in the door's working
// directory.
struct Board {
    explicit Board(ConfigValues config = {})
    {
        node.write_config(config);
        for (const char* name : {"node", "node2"}) {
            const std::string dir = std::string(name) + "/";
            node.dir.write(dir + "MSGINF", "Jo Caller\r\nAll\r\nRe: the meeting\r\n1\r\nGeneral\r\nNO\r\n");
            node.dir.write(dir + "MSGTMP", "The message being answered.\r\nIts second line.\r\n");
        }
    }

    // A call of this user on a node ("node" or "node2").
    LaunchOptions call(const std::string& on, int user = 7) const
    {
        node.dir.write(on + "/DOOR.SYS", door_sys_of(user));
        LaunchOptions options = node.remote_launch();
        options.arguments = {"-D", node.dir.file(on + "/DOOR.SYS"), "-O", node.dir.file(on) + "/"};
        return options;
    }

    std::string draft(const std::string& name = "7.DRF") const
    {
        return node.dir.read("DRAFTS/" + name);
    }

    DoorNode node;
};

// The text rows of the editing screen (3 to 23 of a 25-row caller), trailing blanks cut.
std::vector<std::string> text_rows(const DoorSession& caller)
{
    std::vector<std::string> rows;
    for (int row = 3; row <= 23; ++row) {
        std::string text = caller.row(row);
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        rows.push_back(text);
    }
    return rows;
}

const std::string typed = "Half of my reply, typed before the line went.\rAnd a second line";

// The caller types, opens what hang_up_in does, and hangs up: the node's MSGTMP goes as always,
// the draft holds the text. Returns the text rows as the editing screen showed them.
std::vector<std::string> type_and_hang_up(Board& board, const std::string& what,
                                          const std::function<void(DoorSession&)>& hang_up_in)
{
    DoorSession caller(board.call("node"), 25, 80, false);
    EXPECT_TRUE(caller.wait_for(key_help, start_limit));
    EXPECT_TRUE(caller.step(typed, "And a second line"));
    const std::vector<std::string> shown = text_rows(caller);
    hang_up_in(caller);
    caller.door().hang_up();
    EXPECT_EQ(caller.door().wait(5s), 0) << what << ": a lost carrier";
    EXPECT_FALSE(board.node.dir.exists("node/MSGTMP")) << what;
    EXPECT_NE(board.draft().find("And a second line"), std::string::npos) << what;
    return shown;
}

} // namespace

TEST(DraftsEndToEnd, AHungUpCallerRestoresTheDraftOnAnotherNode)
{
    const struct {
        const char* what;
        std::function<void(DoorSession&)> hang_up_in;
    } cases[] = {
        {"typing", [](DoorSession&) {}},
        {"the spell check",
         [](DoorSession& caller) { EXPECT_TRUE(caller.step("\x0b", " SpellChk Command : ")); }},
        {"the quote window",
         [](DoorSession& caller) { EXPECT_TRUE(caller.step("\x15", "[ENTER]=Quote line")); }},
        {"an upload",
         [](DoorSession& caller) {
             caller.keys("\x1b");
             EXPECT_TRUE(caller.wait_for(" File Command : "));
             EXPECT_TRUE(caller.step("u", " ASCII upload active"));
             caller.keys("Uploaded bytes that never got their Ctrl-Z\r\n");
             usleep(100000);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        const std::vector<std::string> shown = type_and_hang_up(board, c.what, c.hang_up_in);

        DoorSession again(board.call("node2"), 25, 80, false);
        ASSERT_TRUE(again.wait_for(" Draft \"Re: the meeting\" of ", start_limit));
        // The rest of the prompt may come in a later read.
        EXPECT_TRUE(again.wait_for(", 2 lines. Restore it? (y/N)")) << again.row(2);
        ASSERT_TRUE(again.step("y", "Title : Re: the meeting"));
        EXPECT_EQ(text_rows(again), shown) << "the text as it was on screen";
        EXPECT_EQ(again.save(), 0);
        EXPECT_EQ(board.node.dir.read("node2/MSGTMP"),
                  "Half of my reply, typed before the line went.\r\nAnd a second line\r\n\r\n");
        EXPECT_FALSE(board.node.dir.exists("DRAFTS/7.DRF")) << "the save took it away";
    }
}

TEST(DraftsEndToEnd, SigtermWhileTypingKeepsTheText)
{
    Board board;
    DoorSession caller(board.call("node"), 25, 80, false);
    ASSERT_TRUE(caller.wait_for(key_help, start_limit));
    ASSERT_TRUE(caller.step("Words the BBS cut short", "cut short"));
    caller.door().signal(SIGTERM);
    EXPECT_EQ(caller.door().wait(5s), 0);
    EXPECT_NE(board.draft().find("Words the BBS cut short\n"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(board.node.dir.file("DRAFTS/7.DRF").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "readable by the door's user alone";
}

// The inactivity limit ends the run, as a lost caller, with the text kept; a longer limit warns
// ten seconds before, with the bell, and a key puts the prompt line back.
TEST(DraftsEndToEnd, TheInactivityLimitWarnsAndKeepsTheText)
{
    {
        ConfigValues config;
        config.inactivity_timeout = 1;
        Board board(config);
        DoorSession caller(board.call("node"), 25, 80, false);
        ASSERT_TRUE(caller.wait_for(key_help, start_limit));
        caller.keys("Gone for coffee");
        EXPECT_EQ(caller.door().wait(5s), 2) << "the inactivity errorlevel";
        EXPECT_NE(board.draft().find("Gone for coffee\n"), std::string::npos);
    }
    ConfigValues config;
    config.inactivity_timeout = 11;
    Board board(config);
    DoorSession caller(board.call("node"), 25, 80, false);
    ASSERT_TRUE(caller.wait_for(key_help, start_limit));
    ASSERT_TRUE(caller.step("x", " Press a key, or the editor closes in 10 seconds. Your text will be kept."));
    EXPECT_TRUE(bell_rung(caller)); // after the message, in a write of its own
    EXPECT_EQ(caller.row(3).substr(0, 1), "x") << "the message is kept";
    ASSERT_TRUE(caller.step("y", "Title : Re: the meeting"));
    ASSERT_TRUE(caller.wait_for_row(3, "xy"));
    caller.keys("\x11y");
    EXPECT_EQ(caller.door().wait(5s), 1);
}

// -MAXTIME 1: a minute is all the caller has, so the warning comes at once.
TEST(DraftsEndToEnd, TheTimeLimitWarnsAMinuteBefore)
{
    Board board;
    LaunchOptions options = board.call("node");
    options.arguments.insert(options.arguments.end(), {"-MAXTIME", "1"});
    DoorSession caller(options, 25, 80, false);
    ASSERT_TRUE(caller.wait_for(" Your time is almost up: one minute left. Your text will be kept.",
                                start_limit));
    EXPECT_TRUE(bell_rung(caller));
    EXPECT_NE(caller.row(25).find("ML : 500"), std::string::npos) << "the status line as it was";
    ASSERT_TRUE(caller.step("a", "Title : Re: the meeting"));
    caller.keys("\x11y");
    EXPECT_EQ(caller.door().wait(5s), 1);
}

// The node directory belongs to the BBS: the save cannot replace MSGTMP there. The caller is told
// the text is kept, and the next call offers it. Under root the door runs as an ordinary user
// whose external files directory is its own.
TEST(DraftsEndToEnd, ASaveThatFailsKeepsTheText)
{
    ConfigValues config;
    config.external_dir = "files/";
    Board board(config);
    const std::string files = board.node.dir.file("files");
    fs::create_directories(files);
    LaunchOptions options = board.call("node");
    if (::geteuid() == 0) {
        fs::remove(board.node.program());
        fs::copy_file(SCRIVLET_PATH, board.node.program());
        for (const std::string& path : {board.node.dir.path(), board.node.dir.file("door")})
            ::chmod(path.c_str(), 0755);
        ::chmod(board.node.dir.file("node/MSGTMP").c_str(), 0666);
        ASSERT_EQ(::chown(files.c_str(), nobody, nobody), 0);
        options.run_as_user = nobody;
    }
    ::chmod(board.node.dir.file("node").c_str(), 0555);
    DoorSession caller(options, 25, 80, false);
    ASSERT_TRUE(caller.wait_for(key_help, start_limit));
    ASSERT_TRUE(caller.step("A reply with nowhere to go.", "nowhere to go."));
    ASSERT_TRUE(caller.step("\x0f", " Save message and quit? "));
    ASSERT_TRUE(caller.step("y", "Your text is kept as a draft for your next message."));
    caller.keys(" ");
    EXPECT_EQ(caller.door().wait(5s), 1);
    ::chmod(board.node.dir.file("node").c_str(), 0755);
    EXPECT_NE(board.node.dir.read("files/DRAFTS/7.DRF").find("A reply with nowhere to go.\n"),
              std::string::npos);
}

// A file given with -F that holds more lines than the text takes: the prompt line says how many
// did not fit, and saving over the file asks first; no leaves it byte for byte.
TEST(DraftsEndToEnd, ALongFileSaysWhatWasLeftOutAndAsksBeforeTheSave)
{
    Board board;
    std::string lines;
    for (int line = 1; line <= 1000; ++line)
        lines += "Line " + std::to_string(line) + " of the sysop's long file.\r\n";
    board.node.dir.write("letters/long.txt", lines);
    LaunchOptions options = board.call("node");
    options.arguments.insert(options.arguments.end(), {"-F", board.node.dir.file("letters/long.txt")});
    DoorSession caller(options, 25, 80, false);
    ASSERT_TRUE(caller.wait_for(" The message is full: 500 lines of the file were left out.", start_limit));
    EXPECT_TRUE(bell_rung(caller));
    ASSERT_TRUE(caller.step("\x0f", " Save message and quit? "));
    ASSERT_TRUE(caller.step("y", " Saving cuts 500 lines off the end of the file. Save? (y/N)"));
    ASSERT_TRUE(caller.step("n", "Title : Re: the meeting"));
    EXPECT_EQ(board.node.dir.read("letters/long.txt"), lines);
    ASSERT_TRUE(caller.step("\x0f", " Save message and quit? "));
    ASSERT_TRUE(caller.step("y", " Saving cuts 500 lines off the end of the file. Save? (y/N)"));
    caller.keys("y");
    EXPECT_EQ(caller.door().wait(5s), 0);
    const std::string saved = board.node.dir.read("letters/long.txt");
    EXPECT_EQ(saved.substr(0, 34), "Line 1 of the sysop's long file.\r\n");
    EXPECT_NE(saved.find("Line 500 of"), std::string::npos);
    EXPECT_EQ(saved.find("Line 501 of"), std::string::npos);
}

// A caller's terminal pastes ten lines into a text of five at most: one bell, the count of the
// lines left out, and the five that fit saved as they were pasted (the sixth's words not run onto
// the fifth).
TEST(DraftsEndToEnd, APastePastTheLineLimitSaysWhatWasLeftOut)
{
    ConfigValues five_lines;
    five_lines.max_lines = 5;
    Board board(five_lines);
    DoorSession caller(board.call("node"), 25, 80, false);
    ASSERT_TRUE(caller.wait_for(key_help, start_limit));
    std::string paste;
    for (int line = 1; line <= 10; ++line)
        paste += "Pasted line " + std::to_string(line) + ".\r";
    ASSERT_TRUE(caller.step(paste, " The message is full: 5 lines of what was typed were left out."));
    EXPECT_TRUE(bell_rung(caller));
    caller.keys("!");
    EXPECT_TRUE(caller.wait_for_row(2, "Title : Re: the meeting")) << "the prompt line comes back";
    EXPECT_EQ(caller.save(), 0);
    EXPECT_EQ(board.node.dir.read("node/MSGTMP"),
              "Pasted line 1.\r\nPasted line 2.\r\nPasted line 3.\r\nPasted line 4.\r\n"
              "Pasted line 5.!\r\n\r\n");
}

TEST(DraftsEndToEnd, AnotherUsersDraftIsNeverOffered)
{
    Board board;
    type_and_hang_up(board, "typing", [](DoorSession&) {});
    {
        DoorSession other(board.call("node2", 8), 25, 80, false);
        ASSERT_TRUE(other.wait_for(key_help, start_limit));
        ASSERT_TRUE(other.step("Mine", "Mine"));
        EXPECT_EQ(other.door().output().find(" Draft "), std::string::npos);
        EXPECT_EQ(other.screen().find("Half of my reply"), std::string::npos);
        other.keys("\x11y");
        EXPECT_EQ(other.door().wait(5s), 1);
    }
    DoorSession owner(board.call("node2"), 25, 80, false);
    EXPECT_TRUE(owner.wait_for(" Draft \"Re: the meeting\" of ", start_limit)) << "still there";
}

// A draft cut short (a disk that filled, a copy broken off) is refused; the unit tests change
// every other part of the file.
TEST(DraftsEndToEnd, ADamagedDraftIsRefusedAndNeverLoadedInPart)
{
    Board board;
    type_and_hang_up(board, "typing", [](DoorSession&) {});
    std::string bytes = board.draft();
    bytes.resize(bytes.size() - 20);
    board.node.dir.write("DRAFTS/7.DRF", bytes);
    ::chmod(board.node.dir.file("DRAFTS/7.DRF").c_str(), 0600);
    DoorSession again(board.call("node2"), 25, 80, false);
    ASSERT_TRUE(again.wait_for(" is damaged and cannot be restored.", start_limit));
    EXPECT_EQ(again.row(2).substr(0, 15), " Your draft of ");
    EXPECT_EQ(again.screen().find("Half of my"), std::string::npos);
    EXPECT_EQ(board.node.dir.read("DRAFTS/7.BAD"), bytes) << "set aside for the sysop";
    ASSERT_TRUE(again.wait_for("Title : Re: the meeting"));
    EXPECT_EQ(text_rows(again)[0], "");
    again.keys("\x11y");
    EXPECT_EQ(again.door().wait(5s), 1);
}
