// The help topic menu and the help screens: which key shows which file, the prompts drawn again
// after each screen, and the editing screen rebuilt. A caller who stops typing hangs up while the
// door waits, so the screen model then shows what the caller saw at that moment.
#include "door/commands/help.h"

#include "door/testing/door_fixture.h"
#include "door/testing/help_screens.h"
#include "door/testing/lifecycle_temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
const std::string press_any_key = "<< Press any key to continue >>";
// Hot-key columns are checked against this text, counted from 1: G is at 17 and M at 26.
const std::string topic_prompt = " Select Topic : General  Menus  Colors";
const std::string menu_topic_prompt = " Select Menu Topic : File  Block  Search  SpellChk  View  Graphics";

// A door whose twelve help screens each read "help screen NN" on their first row.
struct HelpFixture {
    HelpFixture()
    {
        install_help_screens(dir, door().settings);
        // The bar marks the cursor, here at the end of the second line, so text typed later is
        // appended there.
        fixture.set_text("first line\r\nsecond line|");
    }
    DoorContext& door() { return fixture.door; }
    void feed(const std::vector<std::string>& chunks) { fixture.feed(chunks); }
    // The rows of the editing screen that a rebuild brings back.
    void expect_editing_screen(int line)
    {
        EXPECT_EQ(fixture.row_text(1).substr(0, 18), " Scrivlet v3.05 * ") << "after key line " << line;
        EXPECT_EQ(fixture.row_text(3), "first line") << "after key line " << line;
        EXPECT_EQ(fixture.row_text(4), "second line") << "after key line " << line;
        // substr counts from 0, so this reads columns 5 to 17 of the bottom row.
        EXPECT_EQ(fixture.row(24).substr(4, 13), " CTRL+O=Save ") << "after key line " << line;
    }

    // Declared before the fixture, so it is constructed first and destroyed last: the directory
    // outlives the door whose settings refer to it.
    LifecycleTempDir dir;
    DoorFixture fixture;
};

TEST(HelpTopics, PromptWithBoldHotKeys)
{
    HelpFixture help;
    // No keys were fed, so the prompt is the last thing drawn before the wait for input ends the
    // call.
    help_topics(help.door());
    EXPECT_EQ(help.fixture.row_text(2), topic_prompt);
    EXPECT_EQ(help.fixture.scripted.attribute_at(2, 2), bold_colour);   // the label
    EXPECT_EQ(help.fixture.scripted.attribute_at(2, 17), bold_colour);  // G
    EXPECT_EQ(help.fixture.scripted.attribute_at(2, 18), normal_colour);
    EXPECT_EQ(help.fixture.scripted.attribute_at(2, 26), bold_colour);  // M
    EXPECT_EQ(help.fixture.scripted.attribute_at(2, 80), normal_colour); // cleared in the menu colour
}

// One menu walk: the keys in the order pressed, and the number, counted from 1, that the opened
// screen shows on its first row.
struct TopicCase {
    const char* name;
    std::vector<std::string> keys;
    int screen;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const TopicCase& c, std::ostream* out) { *out << c.name; }

class HelpTopicKeys : public ::testing::TestWithParam<TopicCase> {};

TEST_P(HelpTopicKeys, ShowTheirScreen)
{
    const TopicCase& c = GetParam();
    HelpFixture help;
    // The last key opens the screen and none is left to dismiss it, so the help text and its
    // prompt are still showing when the call ends.
    help.feed(c.keys);
    help_topics(help.door());
    EXPECT_EQ(help.fixture.row_text(1), "help screen " + std::to_string(c.screen));
    EXPECT_EQ(help.fixture.row_text(2), press_any_key);
    EXPECT_EQ(help.fixture.scripted.attribute_at(2, 1), main_colour);
}

// The same letter depends on the menu: G alone gives screen 4, M then G gives 7. In the last case
// the ESC that starts the arrow sequence must not count as the Esc key, or the menu would close
// before G. The names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Help, HelpTopicKeys,
                         ::testing::Values(TopicCase{"General", {"G"}, 4}, TopicCase{"Colours", {"c"}, 9},
                                           TopicCase{"FileMenu", {"M", "F"}, 3}, TopicCase{"Blocks", {"M", "b"}, 2},
                                           TopicCase{"Search", {"m", "S"}, 6}, TopicCase{"SpellCheck", {"M", "K"}, 5},
                                           TopicCase{"View", {"M", "W"}, 8}, TopicCase{"Graphics", {"M", "G"}, 7},
                                           TopicCase{"IgnoredKeysFirst", {"x", "\x1b[A", "G"}, 4}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(HelpTopics, AfterAScreenTheEditingScreenIsRebuiltWithTheTopicPrompt)
{
    HelpFixture help;
    // G opens screen 4 and x only dismisses it; the menu then waits again with its prompt redrawn.
    help.feed({"G", "x"});
    help_topics(help.door());
    help.expect_editing_screen(__LINE__);
    EXPECT_EQ(help.fixture.row_text(2), topic_prompt);
}

TEST(HelpTopics, SubmenuComesBackAfterItsScreenAndEscReturnsToTheTopics)
{
    HelpFixture submenu;
    submenu.feed({"M", "W", "x"});
    help_topics(submenu.door());
    submenu.expect_editing_screen(__LINE__);
    EXPECT_EQ(submenu.fixture.row_text(2), menu_topic_prompt);
    EXPECT_EQ(submenu.fixture.scripted.attribute_at(2, 2), bold_colour);
    EXPECT_EQ(submenu.fixture.scripted.attribute_at(2, 50), bold_colour); // k of SpellChk

    HelpFixture back;
    back.feed({"M", "\x1b", "G"}); // the topic menu goes on reading keys
    help_topics(back.door());
    // Screen 4 proves that Esc went back to the topics: in the submenu the same G would have
    // opened screen 7.
    EXPECT_EQ(back.fixture.row_text(1), "help screen 4");
}

TEST(HelpTopics, HelpKeyOfTheTitleMenuDoesNothingInTheSubmenu)
{
    HelpFixture help;
    help.feed({"M"});
    help.fixture.scripted.clear_sent();
    help.feed({"P", "p"});
    help_topics(help.door());
    EXPECT_EQ(help.fixture.row_text(2), menu_topic_prompt);
    // Row 2 alone would not be enough: had P opened a screen, p would have dismissed it and the
    // submenu prompt would be back. The sent bytes would still show it.
    EXPECT_EQ(help.fixture.scripted.sent().find("help screen"), std::string::npos);
}

// From the editor: Ctrl-P, M, W, a key, Esc, Esc is back at the text with the header restored.
TEST(HelpTopics, FromTheEditorAndBack)
{
    HelpFixture help;
    // The first Esc leaves the submenu and the second the topics, so the exclamation mark reaches
    // the text as typing.
    help.fixture.type({keys::ctrl('P'), "M", "W", "x", "\x1b", "\x1b", "!"});
    EXPECT_EQ(help.fixture.marked_text(), "first line\r\nsecond line!|\n");
    EXPECT_EQ(help.fixture.row_text(2), " Title : Fixture subject   To : All");
    EXPECT_EQ(help.fixture.row_text(4), "second line!");
    EXPECT_EQ(help.fixture.row(24).substr(4, 13), " CTRL+O=Save ");
}

TEST(HelpTopics, SlashQuestionMarkOpensThemAndLeavesNoSlashBehind)
{
    HelpFixture help;
    // The cursor starts on an empty third line. Text begins at screen row 3, so whatever is typed
    // here appears on row 5, the row checked below.
    help.fixture.set_text("first line\r\nsecond line\r\n|\n");
    help.fixture.type({"/?", "\r", "G"});
    EXPECT_EQ(help.fixture.row_text(1), "help screen 4");

    HelpFixture back;
    back.fixture.set_text("first line\r\nsecond line\r\n|\n");
    back.fixture.type({"/?", "\r", "\x1b"});
    EXPECT_EQ(back.fixture.marked_text(), "first line\r\nsecond line\r\n|\n");
    EXPECT_EQ(back.fixture.row_text(5), "");
    EXPECT_EQ(back.fixture.row_text(2), " Title : Fixture subject   To : All");
}

TEST(HelpScreen, MissingFileStillWaitsAndRebuilds)
{
    HelpFixture help;
    // The array counts from 0, so index 3 is screen 4, the one G opens.
    help.door().settings.help_files[3] = help.dir.file("gone/SVHELP04.HLP");
    help.feed({"G"});
    help_topics(help.door());
    // With no file text above it the prompt moves up to row 1; after a one-line screen it is on
    // row 2.
    EXPECT_EQ(help.fixture.row_text(1), press_any_key);

    HelpFixture rebuilt;
    rebuilt.door().settings.help_files[3] = rebuilt.dir.file("gone/SVHELP04.HLP");
    rebuilt.feed({"G", "x"});
    help_topics(rebuilt.door());
    rebuilt.expect_editing_screen(__LINE__);
    EXPECT_EQ(rebuilt.fixture.row_text(2), topic_prompt);
}

TEST(HelpScreen, AnsiScreenIsInterpretedAndTheLineAfterItIsInTheTextColour)
{
    HelpFixture help;
    // Replaces screen 9, the one C opens. The cursor jump puts the second word at row 5, column
    // 10, hence nine blanks before it, and the line end leaves the key prompt on row 6. Bold red
    // is still in force there, so the prompt has to set its own colour.
    help.dir.write(help_screen_name(9), "\x1b[2J\x1b[1;31mRed\x1b[5;10Hplaced\r\n");
    help.feed({"C"});
    help_topics(help.door());
    EXPECT_EQ(help.fixture.row_text(1), "Red");
    // Bold adds 8 to red, which is 4 in the PC attribute byte: 0x0C.
    EXPECT_EQ(help.fixture.scripted.attribute_at(1, 1), 0x0C);
    EXPECT_EQ(help.fixture.row_text(5), "         placed");
    EXPECT_EQ(help.fixture.row_text(6), press_any_key);
    EXPECT_EQ(help.fixture.scripted.attribute_at(6, 1), main_colour);
}

TEST(HelpScreen, ShowHelpFileLeavesTheEditingScreenWithoutPrompt)
{
    HelpFixture help;
    help.feed({"x"});
    show_help_file(help.door(), help_sysop_menu);
    help.expect_editing_screen(__LINE__);
    EXPECT_EQ(help.fixture.row_text(2), "") << "the caller draws its own prompt";
    // The rebuild has already overwritten the help text on screen, so only the sent bytes can
    // prove that screen 12 was shown.
    EXPECT_NE(help.fixture.scripted.sent().find("help screen 12"), std::string::npos);

    HelpFixture page;
    page.feed({"x"});
    // Unlike show_help_file, this returns after the key without rebuilding the editing screen, so
    // a caller has to redraw.
    show_help_page(page.door(), help_quote_window);
    EXPECT_EQ(page.fixture.row_text(1), "help screen 11") << "the screen stays for the quote window to redraw";
}

} // namespace
