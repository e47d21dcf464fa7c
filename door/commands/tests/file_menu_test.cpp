// The file command menu in its three forms, its keys, the sysop command menu, the message
// information screen and the save flow's tagline offer. A caller who stops typing hangs up while
// the door waits, so the screen model then shows what the caller saw at that moment.
#include "door/commands/file_menu.h"

#include "door/save/message_save.h"
#include "door/text/edit_support.h"
#include "door/testing/door_fixture.h"
#include "door/testing/help_screens.h"
#include "door/testing/lifecycle_temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
constexpr char escape[] = "\x1b";
const std::string header_line = " Title : Fixture subject   To : All";
// A local run has no AsciiUpload entry. Tests that leave the options alone compare row 2 with this
// line to see that the file menu is still open.
const std::string local_menu = " File Command : Info  Save  Abort  New  Quote  Sysop  Help";
const std::string sysop_prompt = " Sysop Command : LoadFile  SaveFile  Help";

// A door answering a message in a node directory that also holds its external files.
struct MenuFixture {
    // One directory serves as node and external directory, so the message to quote, the help
    // screens and the tagline file all lie in it. MSGTMP is also the file a save writes. The text
    // being edited is set directly and not loaded from MSGTMP, so a test can tell the two apart by
    // their words.
    explicit MenuFixture(DoorFixtureOptions options = {}) : fixture(options)
    {
        DoorSettings& settings = door().settings;
        settings.node_dir = node.path();
        settings.load_path = node.file("MSGTMP");
        settings.external_dir = node.path();
        install_help_screens(node, settings);
        node.write("MSGTMP", "the message being answered\r\n");
        fixture.set_text("first line\r\nsecond line|");
    }
    DoorContext& door() { return fixture.door; }
    void feed(const std::vector<std::string>& chunks) { fixture.feed(chunks); }
    // Checks one sign each of the title row, the text area and the key row, enough to tell a
    // rebuilt editing screen from a help or information screen. Row 2 is left to the caller, since
    // it depends on the menu that is open. The line passed in is the caller's __LINE__, so a
    // failure points to the test and not to this helper.
    void expect_editing_screen(int line)
    {
        EXPECT_EQ(fixture.row_text(1).substr(0, 18), " Scrivlet v3.05 * ") << "from line " << line;
        EXPECT_EQ(fixture.row_text(3), "first line") << "from line " << line;
        EXPECT_EQ(fixture.row(24).substr(4, 13), " CTRL+O=Save ") << "from line " << line;
    }

    // Declared before the fixture, so it is built first and destroyed last: the directory outlives
    // the door whose settings hold its paths.
    LifecycleTempDir node;
    DoorFixture fixture;
};

struct FormCase {
    const char* name;
    bool local;
    bool sysop_access;
    std::string shown;
    // Counted from 1, as the screen columns are. The column before it must be plain, so the letter
    // has to stand inside a word or after a space.
    int hot_column; // a hot letter special to this form
};

// GoogleTest finds this overload by argument lookup and prints the case's name in a failure
// message instead of the bytes of the struct.
void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

class FileMenuForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(FileMenuForms, PromptLine)
{
    const FormCase& c = GetParam();
    MenuFixture menu({.local = c.local});
    menu.door().settings.sysop_access = c.sysop_access;
    // No key was fed, so the menu draws its prompt, waits and meets the hang-up. The screen model
    // keeps the prompt as it stood then.
    EXPECT_EQ(file_command_menu(menu.door()), file_menu_left) << "the caller hung up";
    EXPECT_EQ(menu.fixture.row_text(2), c.shown);
    EXPECT_EQ(menu.fixture.scripted.attribute_at(2, 2), bold_colour);   // the label
    EXPECT_EQ(menu.fixture.scripted.attribute_at(2, 17), bold_colour);  // I
    EXPECT_EQ(menu.fixture.scripted.attribute_at(2, 18), normal_colour);
    EXPECT_EQ(menu.fixture.scripted.attribute_at(2, c.hot_column), bold_colour);
    EXPECT_EQ(menu.fixture.scripted.attribute_at(2, c.hot_column - 1), normal_colour);
}

// Column 49 is the y of Sysop, since S already means Save; column 53 is the U of AsciiUpload,
// since A already means Abort. Both follow from the prompt text: Quote ends in column 45, two
// spaces follow, and the next word begins in column 48.
INSTANTIATE_TEST_SUITE_P(
    Menu, FileMenuForms,
    ::testing::Values(FormCase{"LocalRunAlwaysHasTheSysopMenu", true, true, local_menu, 49},
                      FormCase{"RemoteSysop", false, true,
                               " File Command : Info  Save  Abort  New  Quote  AsciiUpload  Sysop  Help", 53},
                      FormCase{"RemoteCaller", false, false,
                               " File Command : Info  Save  Abort  New  Quote  AsciiUpload  Help", 53}),
    [](const auto& test) { return std::string(test.param.name); });

// The information screen: banner rows 1-5, values from row 10, the footer from row 17.
struct InfoCase {
    const char* name;
    bool on; // every switch on, or every switch off
};

class InfoScreen : public ::testing::TestWithParam<InfoCase> {};

TEST_P(InfoScreen, ShowsTheHeaderTheTimeAndTheSwitches)
{
    const bool on = GetParam().on;
    MenuFixture menu({.local = false});
    DoorContext& door = menu.door();
    door.header.area = "Local Chatter";
    // Longer than its field on purpose: the values begin in column 21 and the screen is expected
    // to cut this one to 33 characters, ending in column 53, short of the switch labels in column
    // 56.
    door.header.to = std::string(40, 't');
    door.header.from = "Sysop";
    door.header.subject = "Re: hello";
    door.header.private_message = on;
    door.settings.sysop_access = on;
    door.settings.taglines_available = on;
    door.settings.user_dictionaries = on;
    // Censoring is driven by the word list and not by a setting: one word is expected to show YES,
    // and a list left as the fixture made it NO.
    if (on)
        door.censor.words = {"darn"};
    door.kit.door_control.minutes_left = 37;
    message_info_screen(door);

    const std::string yes_no = on ? "YES" : "NO";
    const std::string rows[] = {
        "Message Area      : Local Chatter",
        "Message To        : " + std::string(33, 't'),
        "Message From      : Sysop",
        "Message Title     : Re: hello",
        "Time Left On-line : 37 minutes",
    };
    const std::string labels[] = {"Sysop/Co-Sysop User : ", "Message Censoring   : ", "User Taglines       : ",
                                  "User Dictionaries   : ", "Private Message     : "};
    for (int i = 0; i < 5; ++i) {
        const std::string row = menu.fixture.row_text(10 + i);
        // The left half is padded to 55 columns before comparing, so leftovers of an uncut value
        // between the two halves would fail the test. The labels are 22 characters long, which
        // puts YES or NO in column 78.
        EXPECT_EQ(row.substr(0, 55), rows[i] + std::string(55 - rows[i].size(), ' ')) << "row " << 10 + i;
        EXPECT_EQ(row.substr(55), labels[i] + yes_no) << "row " << 10 + i;
        EXPECT_EQ(menu.fixture.scripted.attribute_at(10 + i, 1), 15);
        EXPECT_EQ(menu.fixture.scripted.attribute_at(10 + i, 21), 14);
        EXPECT_EQ(menu.fixture.scripted.attribute_at(10 + i, 56), 15);
        EXPECT_EQ(menu.fixture.scripted.attribute_at(10 + i, 78), 14);
    }
    EXPECT_EQ(menu.fixture.row_text(17), "Scrivlet v3.05, a full-screen message editor door.");
    EXPECT_EQ(menu.fixture.row_text(18), "Scrivlet's own door kit was used for remote processing.");
    EXPECT_EQ(menu.fixture.row_text(19), "");
    EXPECT_EQ(menu.fixture.row_text(20), "<< Press any key to continue >>");
}

INSTANTIATE_TEST_SUITE_P(Menu, InfoScreen, ::testing::Values(InfoCase{"AllOn", true}, InfoCase{"AllOff", false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(InfoScreenBanner, RaisedBoxOnABlueField)
{
    MenuFixture menu;
    message_info_screen(menu.door());
    const ScriptedKit& screen = menu.fixture.scripted;
    // The frame is 47 columns wide: a corner in column 17, 45 bars in columns 18-62 and a corner
    // in column 63. The title's 27 characters with 9 spaces on either side fill the same 45
    // columns.
    const std::string bars(45, '\xc4');
    EXPECT_EQ(menu.fixture.row(1), std::string(80, ' '));
    EXPECT_EQ(menu.fixture.row_text(2), std::string(16, ' ') + "\xda" + bars + "\xbf");
    EXPECT_EQ(menu.fixture.row_text(3), std::string(16, ' ') + "\xb3" + std::string(9, ' ') +
                                             "Scrivlet Information Center" + std::string(9, ' ') + "\xb3");
    EXPECT_EQ(menu.fixture.row_text(4), std::string(16, ' ') + "\xc0" + bars + "\xd9");
    // The high four bits of an attribute hold the background, 1 being blue. The field covers
    // columns 16-64 of all five rows, one column wider than the frame on each side, so row 1 is
    // blue although its text is blank.
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(screen.attribute_at(row, 15) & 0xF0, 0) << "row " << row << ": the indent is not blue";
        EXPECT_EQ(screen.attribute_at(row, 16) & 0xF0, 0x10) << "row " << row;
        EXPECT_EQ(screen.attribute_at(row, 64) & 0xF0, 0x10) << "row " << row;
        EXPECT_EQ(screen.attribute_at(row, 65) & 0xF0, 0) << "row " << row;
    }
    EXPECT_EQ(screen.attribute_at(2, 17), 0x19); // top-left corner: bright blue
    EXPECT_EQ(screen.attribute_at(2, 40), 0x19); // top edge
    EXPECT_EQ(screen.attribute_at(2, 63), 0x10); // top-right corner: black
    EXPECT_EQ(screen.attribute_at(3, 17), 0x19); // left edge
    EXPECT_EQ(screen.attribute_at(3, 27), 0x1F); // the title in bright white
    EXPECT_EQ(screen.attribute_at(3, 63), 0x10); // right edge
    EXPECT_EQ(screen.attribute_at(4, 40), 0x10); // bottom edge
}

TEST(InfoScreenBanner, AKeyRebuildsTheScreenWithTheMenuPrompt)
{
    MenuFixture menu;
    // The x only answers the information screen's wait for a key. The script then ends, and the
    // hang-up finds the menu drawn again.
    menu.feed({"I", "x"});
    file_command_menu(menu.door());
    menu.expect_editing_screen(__LINE__);
    EXPECT_EQ(menu.fixture.row_text(2), local_menu) << "the menu stays open";
}

TEST(FileMenuKeys, NewErasesTheTextAndCloses)
{
    MenuFixture menu;
    // Runs the whole editor: Esc opens the menu, n erases the text and closes it, and x is then
    // typed as text. The header line back on row 2 confirms that the menu is gone.
    menu.fixture.feed({escape, "n", "x"});
    menu.fixture.scripted.pause(1500); // the line count goes out after a pause in the keys
    menu.fixture.run();
    EXPECT_EQ(menu.fixture.marked_text(), "x|\n");
    EXPECT_EQ(menu.fixture.row_text(2), header_line);
    EXPECT_EQ(menu.fixture.row_text(3), "x");
    EXPECT_EQ(menu.fixture.row_text(4), "");
    EXPECT_EQ(menu.fixture.row(25).substr(46, 6), "NL : 1");
}

TEST(FileMenuKeys, NewThenSaveWritesTwoLineEnds)
{
    MenuFixture menu;
    // Ctrl-F opens the menu as Esc does. It has to be opened a second time because New closes it.
    menu.fixture.type({keys::ctrl('F'), "N", escape, "S"});
    EXPECT_EQ(menu.fixture.scripted.exit_status(), 0);
    // An emptied text still holds its final LF, written as CR LF, and the message save adds one
    // more line end. The other message saves below end in the same extra CR LF.
    EXPECT_EQ(menu.node.read("MSGTMP"), "\r\n\r\n");
}

TEST(FileMenuKeys, AbortDeletesTheNodesMessageButNotAFileNamedWithF)
{
    MenuFixture node_file;
    node_file.fixture.type({escape, "a"});
    EXPECT_EQ(node_file.fixture.scripted.exit_status(), 1);
    EXPECT_FALSE(node_file.node.exists("MSGTMP"));

    MenuFixture option_file;
    // Marks load_path as named by the caller's option. Abort ends with status 1 in both runs, but
    // this file must keep its bytes.
    option_file.door().settings.load_path_from_option = true;
    option_file.fixture.type({escape, "A"});
    EXPECT_EQ(option_file.fixture.scripted.exit_status(), 1);
    EXPECT_EQ(option_file.node.read("MSGTMP"), "the message being answered\r\n");
}

TEST(FileMenuKeys, HelpShowsItsScreenAndComesBackToTheMenu)
{
    MenuFixture shown;
    // With no key after the h, the hang-up comes while the help is on the screen. The second half
    // feeds one more key to dismiss it and expects the menu again.
    shown.feed({"h"});
    file_command_menu(shown.door());
    EXPECT_EQ(shown.fixture.row_text(1), "help screen 3");
    EXPECT_EQ(shown.fixture.row_text(2), "<< Press any key to continue >>");

    MenuFixture back;
    back.feed({"H", "x"});
    file_command_menu(back.door());
    back.expect_editing_screen(__LINE__);
    EXPECT_EQ(back.fixture.row_text(2), local_menu);
}

TEST(FileMenuKeys, NothingToQuoteStaysThreeSecondsAndTheMenuStaysOpen)
{
    MenuFixture menu;
    LifecycleTempDir empty_node;
    // Only node_dir moves to the empty directory. load_path still names the MSGTMP in the first
    // one, so the expected message depends on node_dir alone.
    menu.door().settings.node_dir = empty_node.path();
    menu.feed({"Q"});
    // Outlasts the three seconds of the message, so that the menu prompt is back on row 2 before
    // the caller hangs up. The time is taken from the scripted clock.
    menu.fixture.idle(3500);
    const int64_t start = menu.fixture.scripted.now_ms();
    EXPECT_EQ(file_command_menu(menu.door()), file_menu_left);
    EXPECT_NE(menu.fixture.scripted.sent().find(" Nothing to quote!"), std::string::npos);
    EXPECT_GE(menu.fixture.scripted.now_ms() - start, 3000);
    EXPECT_EQ(menu.fixture.row_text(2), local_menu);
}

TEST(FileMenuKeys, QuoteWindowThatRanClosesTheMenuForAFullRedraw)
{
    MenuFixture menu;
    // Q opens the quote window, Enter takes the line of the answered message and q closes the
    // window. The result differs from file_menu_left because the window has covered the text,
    // which the caller must draw again.
    menu.feed({"Q", "\r", "q"});
    menu.fixture.scripted.feed("z"); // read by nothing: the menu has closed
    EXPECT_EQ(file_command_menu(menu.door()), file_menu_redraw_screen);
    // The script has not ended as long as the z is unread. A menu still open would have taken it
    // and then run into the hang-up.
    EXPECT_FALSE(menu.fixture.scripted.ended());
    EXPECT_NE(text_bytes(menu.door().text).find("the message being answered"), std::string::npos);
}

TEST(FileMenuKeys, EscLeavesWithTheTextUntouched)
{
    MenuFixture menu;
    // The x is no command here and ESC [ A is the up arrow. Neither may type anything or move the
    // cursor, which the marked text shows at its old place.
    menu.feed({"x", "\x1b[A", escape});
    menu.fixture.scripted.feed("z"); // read by nothing: the menu has closed
    EXPECT_EQ(file_command_menu(menu.door()), file_menu_left);
    EXPECT_FALSE(menu.fixture.scripted.ended());
    EXPECT_EQ(menu.fixture.marked_text(), "first line\r\nsecond line|\n");
}

// U: an upload only for a remote caller whose text has room.
TEST(FileMenuKeys, UploadOnlyForARemoteCallerWithRoom)
{
    MenuFixture remote({.local = false});
    // Ctrl-Z ends the upload. The text goes in at the cursor, directly after "second line".
    remote.feed({"U", "hello", keys::ctrl('Z')});
    remote.fixture.scripted.feed("z");
    EXPECT_EQ(file_command_menu(remote.door()), file_menu_left);
    EXPECT_FALSE(remote.fixture.scripted.ended()) << "the menu closed after the upload";
    EXPECT_EQ(text_bytes(remote.door().text), "first line\r\nsecond linehello\n");

    MenuFixture local;
    // U starts nothing in a local run, so the letters of hello are read as menu keys and must not
    // reach the text.
    local.feed({"U", "hello"});
    file_command_menu(local.door());
    EXPECT_EQ(local.fixture.scripted.sent().find("ASCII upload"), std::string::npos);
    EXPECT_EQ(local.fixture.marked_text(), "first line\r\nsecond line|\n");

    MenuFixture full({.local = false});
    // Only the length is raised, to make the text count as full without filling it. The bytes
    // behind the real text mean nothing, so this case checks the output alone.
    TextStore::Raw(full.door().text).length = full.door().text.capacity() - 1; // no room left
    full.feed({"U"});
    file_command_menu(full.door());
    EXPECT_EQ(full.fixture.scripted.sent().find("ASCII upload"), std::string::npos);
}

TEST(SysopMenu, OnlyWithSysopAccess)
{
    MenuFixture caller({.local = false});
    // Without access Y is not a command, and the prompt stays as it was, with no Sysop entry.
    caller.feed({"Y"});
    file_command_menu(caller.door());
    EXPECT_EQ(caller.fixture.row_text(2), " File Command : Info  Save  Abort  New  Quote  AsciiUpload  Help");

    MenuFixture sysop({.local = false});
    sysop.door().settings.sysop_access = true;
    sysop.feed({"y"});
    file_command_menu(sysop.door());
    EXPECT_EQ(sysop.fixture.row_text(2), sysop_prompt);
    EXPECT_EQ(sysop.fixture.scripted.attribute_at(2, 2), bold_colour);
    // One column further right than the first hot letter of the file menu, because "Sysop" is one
    // letter longer than "File".
    EXPECT_EQ(sysop.fixture.scripted.attribute_at(2, 18), bold_colour); // L
    EXPECT_EQ(sysop.fixture.scripted.attribute_at(2, 19), normal_colour);
}

TEST(SysopMenu, HelpThenEscBackToTheFileMenu)
{
    MenuFixture shown;
    shown.feed({"Y", "H"});
    file_command_menu(shown.door());
    EXPECT_EQ(shown.fixture.row_text(1), "help screen 12");

    MenuFixture back;
    // The x dismisses the help and the q then reaches the sysop menu, where it does nothing,
    // although in the file menu it would start quoting.
    back.feed({"Y", "h", "x", "q"});
    file_command_menu(back.door());
    back.expect_editing_screen(__LINE__);
    EXPECT_EQ(back.fixture.row_text(2), sysop_prompt) << "other keys are ignored";

    MenuFixture left;
    // One Esc goes back a single level, to the file menu, and does not close both.
    left.feed({"Y", escape});
    file_command_menu(left.door());
    EXPECT_EQ(left.fixture.row_text(2), local_menu);
}

TEST(SysopMenu, LoadAsksForTheNameAndRedrawsTheText)
{
    MenuFixture menu;
    menu.node.write("letter.txt", "loaded\r\n");
    menu.feed({"Y", "L", menu.node.file("letter.txt"), "\r"});
    file_command_menu(menu.door());
    // The file goes in at the cursor, so its first line joins "second line"; its CR LF is followed
    // by the LF that ends the text. The joined line stands on row 4, as the text begins on row 3.
    EXPECT_EQ(text_bytes(menu.door().text), "first line\r\nsecond lineloaded\r\n\n");
    EXPECT_EQ(menu.fixture.row_text(4), "second lineloaded");
    EXPECT_EQ(menu.fixture.row_text(2), sysop_prompt);
}

TEST(SysopMenu, SaveWritesTheTextAndKeepsTheMenu)
{
    MenuFixture menu;
    menu.feed({"Y", "S", menu.node.file("saved.txt"), "\r"});
    menu.fixture.idle(3500); // outlasts the report of the save
    file_command_menu(menu.door());
    // Unlike the message save, this one adds no extra line end: the text's final LF becomes the
    // closing CR LF and nothing follows.
    EXPECT_EQ(menu.node.read("saved.txt"), "first line\r\nsecond line\r\n");
    EXPECT_EQ(menu.fixture.row_text(2), sysop_prompt);
}

// Save closes the menu with its result; the main loop then saves the message.
void save_from_menu(MenuFixture& menu)
{
    // ASSERT_EQ returns from this helper only. After a wrong menu result nothing is saved, but the
    // calling test goes on to its own checks.
    ASSERT_EQ(file_command_menu(menu.door()), file_menu_save);
    save_message(menu.door());
}

// The save flow's tagline offer, when the tagline file was found at start-up.
struct TaglineFixture : MenuFixture {
    // The base constructor has already set external_dir to the node directory, so the file lands
    // where the door looks for it. The setting is made by hand because these tests skip the
    // start-up. With a single tagline, Enter alone chooses it.
    TaglineFixture()
    {
        door().settings.taglines_available = true;
        node.write("SCRVTAGS.DAT", "Only one tagline\r\n");
    }
};

TEST(TaglineOffer, AsksOnThePromptLineAfterTheMessageIsWritten)
{
    TaglineFixture save;
    // The caller hangs up at the question, so the file read below shows what was written before
    // any answer.
    save.feed({"S"});
    save_from_menu(save);
    EXPECT_EQ(save.fixture.row_text(2), " Select tagline? (y/N)");
    EXPECT_EQ(save.fixture.scripted.attribute_at(2, 2), normal_colour);
    EXPECT_EQ(save.fixture.scripted.attribute_at(2, 19), bold_colour); // y
    EXPECT_EQ(save.fixture.scripted.attribute_at(2, 21), bold_colour); // N
    EXPECT_EQ(save.node.read("MSGTMP"), "first line\r\nsecond line\r\n\r\n") << "written before the offer";
}

TEST(TaglineOffer, YesAppendsTheChosenTagline)
{
    TaglineFixture save;
    // Filled beforehand so that the check at the end can show it being released.
    save.door().clipboard = {"a block", true};
    // The x is not an answer and leaves the question open; y accepts, and Enter takes the selected
    // tagline, the first one.
    save.feed({"S", "x", "y", "\r"});
    save_from_menu(save);
    EXPECT_EQ(save.fixture.scripted.exit_status(), 0);
    // The tagline gets its "..." prefix and follows the extra line end of the saved message; its
    // LF is written as CR LF.
    EXPECT_EQ(save.node.read("MSGTMP"), "first line\r\nsecond line\r\n\r\n...Only one tagline\r\n");
    EXPECT_FALSE(save.door().text.allocated());
    EXPECT_FALSE(save.door().clipboard.present);
}

TEST(TaglineOffer, OtherAnswersEndTheRunWithoutOne)
{
    // Enter and Esc count as no, the default that the capital N in the question shows. The y after
    // each answer would accept an offer that was still open, so the unchanged file shows that the
    // first key settled it.
    for (const char* answer : {"n", "N", "\r", escape}) {
        TaglineFixture save;
        save.feed({"S", answer, "y"});
        save_from_menu(save);
        EXPECT_EQ(save.fixture.scripted.exit_status(), 0) << answer;
        EXPECT_EQ(save.node.read("MSGTMP"), "first line\r\nsecond line\r\n\r\n") << answer;
        // Declining leaves the text allocated, whereas the accepted offer above has released it by
        // the time save_message returns.
        EXPECT_TRUE(save.door().text.allocated()) << answer;
        EXPECT_EQ(save.fixture.row(1), std::string(80, ' ')) << "the screen is cleared before the end";
    }
}

TEST(TaglineOffer, NoOfferWithoutTheTaglineFile)
{
    MenuFixture save;
    save.feed({"S"});
    save_from_menu(save);
    EXPECT_EQ(save.fixture.scripted.exit_status(), 0);
    // Searches everything sent and not just the final screen, so a question that was shown and
    // then cleared would be found too.
    EXPECT_EQ(save.fixture.scripted.sent().find("Select tagline"), std::string::npos);
}

} // namespace
