// The view command: its prompt, Redraw, help, and the preview's header, pages and pauses. A caller
// who stops typing hangs up while the door waits, so the screen model then shows what the caller
// saw at that moment.
#include "door/commands/view.h"

#include "door/testing/door_fixture.h"
#include "door/testing/lifecycle_temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {
constexpr char escape[] = "\x1b";
const std::string view_prompt = " View Command : Redraw  Preview  Help";
const std::string page_prompt = "[Hit any key to continue; ESC to exit]";
const std::string last_prompt = "[Hit a key]";

// A two-line text with the cursor at its end, where the | stands, and a help file of one line. dir
// is declared before fixture, so it is built first and destroyed last.
struct ViewFixture {
    ViewFixture()
    {
        fixture.door.header.from = "Sysop";
        // The index counts from 0; this is the slot that H in the view command shows.
        fixture.door.settings.help_files[7] = dir.file("SVHELP08.HLP");
        dir.write("SVHELP08.HLP", "view help\r\n");
        fixture.set_text("first line\r\nsecond line|");
    }
    DoorContext& door() { return fixture.door; }
    void feed(const std::vector<std::string>& chunks) { fixture.feed(chunks); }

    LifecycleTempDir dir;
    DoorFixture fixture;
};

TEST(ViewCommand, PromptAndItsKeys)
{
    // With nothing fed, the first kit_get_key() returns no key, and view_command() answers
    // view_left with its prompt still on the screen.
    ViewFixture prompt;
    EXPECT_EQ(view_command(prompt.door()), view_left) << "the caller hung up";
    EXPECT_EQ(prompt.fixture.row_text(2), view_prompt);
    EXPECT_EQ(prompt.fixture.scripted.attribute_at(2, 2), bold_colour);
    // " View Command : " fills columns 1 to 16, so the R stands at 17. "Redraw" and two spaces
    // then put the P at 25.
    EXPECT_EQ(prompt.fixture.scripted.attribute_at(2, 17), bold_colour); // R
    EXPECT_EQ(prompt.fixture.scripted.attribute_at(2, 18), normal_colour);
    EXPECT_EQ(prompt.fixture.scripted.attribute_at(2, 25), bold_colour); // P

    // In the second case x and cursor down match no command, so view_command() goes on waiting
    // until R.
    const struct {
        std::vector<std::string> keys;
        int result;
    } cases[] = {{{"r"}, view_redraw_screen}, {{"x", "\x1b[B", "R"}, view_redraw_screen}, {{escape}, view_left}};
    for (const auto& c : cases) {
        ViewFixture view;
        view.feed(c.keys);
        // Esc and a hang-up both give view_left. The spare key keeps the script from running out,
        // so ended() staying false shows that the command returned on its own key.
        view.fixture.scripted.feed("z"); // left for the editor
        EXPECT_EQ(view_command(view.door()), c.result) << c.keys.back();
        EXPECT_FALSE(view.fixture.scripted.ended()) << c.keys.back();
    }
}

TEST(ViewCommand, HelpShowsItsScreenThenThePromptOnTheRebuiltScreen)
{
    // H is the last key, so the run ends with the help on the screen. In the second run x closes
    // the help, and view_command() draws its prompt again and waits there.
    ViewFixture shown;
    shown.feed({"H"});
    view_command(shown.door());
    EXPECT_EQ(shown.fixture.row_text(1), "view help");

    ViewFixture back;
    back.feed({"h", "x"});
    view_command(back.door());
    EXPECT_EQ(back.fixture.row_text(1).substr(0, 18), " Scrivlet v3.05 * ");
    EXPECT_EQ(back.fixture.row_text(2), view_prompt);
    EXPECT_EQ(back.fixture.row_text(3), "first line");
}

// From the editor: Ctrl-W, Redraw brings back a garbled screen; Esc only restores the prompt line.
TEST(ViewCommand, FromTheEditor)
{
    ViewFixture redraw;
    redraw.fixture.type({keys::ctrl('W'), "R"});
    EXPECT_EQ(redraw.fixture.row_text(2), " Title : Fixture subject   To : All");
    EXPECT_EQ(redraw.fixture.row_text(4), "second line");

    ViewFixture left;
    // The ! is sent after Esc has left the menu; its landing in the text shows that the editor
    // reads the keys again.
    left.fixture.type({keys::ctrl('W'), escape, "!"});
    EXPECT_EQ(left.fixture.marked_text(), "first line\r\nsecond line!|\n");
    EXPECT_EQ(left.fixture.row_text(2), " Title : Fixture subject   To : All");
}

TEST(PreviewTime, TwelveHourClock)
{
    // Hours 0 and 12 both leave 0 modulo 12 and are shown as 12, told apart by am and pm; 13
    // leaves 1, padded to 01.
    const struct {
        int hour;
        int minute;
        const char* shown;
    } cases[] = {{0, 5, "12:05 am"}, {11, 59, "11:59 am"}, {12, 30, "12:30 pm"}, {13, 0, "01:00 pm"}, {23, 9, "11:09 pm"}};
    for (const auto& c : cases) {
        // preview_time_text() formats the fields as they stand and derives none from another, so
        // the weekday is set along with the date.
        std::tm time{};
        time.tm_year = 2025 - 1900;
        time.tm_mon = 0;
        time.tm_mday = 5;
        time.tm_wday = 0;
        time.tm_hour = c.hour;
        time.tm_min = c.minute;
        EXPECT_EQ(preview_time_text(time), std::string("Time : Sun Jan 05 2025 ") + c.shown);
    }
}

TEST(Preview, HeaderAboveTheText)
{
    ViewFixture view;
    view.door().header.subject = "Re: hello";
    // No key follows P, so the preview stays at its closing prompt. The two text lines take rows 6
    // and 7, which puts that prompt on row 8.
    view.feed({"P"});
    view_command(view.door());
    EXPECT_EQ(view.fixture.row_text(1), "Subj : Re: hello");
    EXPECT_EQ(view.fixture.row_text(2), "To   : All");
    EXPECT_EQ(view.fixture.row_text(3), "From : Sysop");
    EXPECT_EQ(view.fixture.row_text(4), "Time : Wed Dec 24 2025 10:00 am");
    EXPECT_EQ(view.fixture.row_text(5), "");
    EXPECT_EQ(view.fixture.row_text(6), "first line");
    EXPECT_EQ(view.fixture.row_text(7), "second line");
    EXPECT_EQ(view.fixture.row_text(8), last_prompt);
    // The header's colour is sampled at both ends: the S of "Subj" and the a of "am" on row 4.
    EXPECT_EQ(view.fixture.scripted.attribute_at(1, 1), 11);
    EXPECT_EQ(view.fixture.scripted.attribute_at(4, 30), 11);
    EXPECT_EQ(view.fixture.scripted.attribute_at(6, 1), 7);
    EXPECT_EQ(view.fixture.scripted.attribute_at(8, 1), 15);
}

TEST(Preview, DaylightSavingTimeIsMarked)
{
    ViewFixture view;
    // localtime_r() is not required to read TZ itself, so tzset() has to follow setenv(). With
    // daylight saving the zone is four hours behind UTC: 18:40 becomes 14:40, shown as 02:40 pm.
    setenv("TZ", "EST5EDT", 1);
    tzset();
    view.door().wall_clock = [] { return std::time_t{1752000000}; }; // 2025-07-08 18:40 UTC
    view.feed({"P"});
    view_command(view.door());
    // The zone belongs to the whole process, so it is set to UTC before another test formats a
    // time.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(view.fixture.row_text(4), "Time : Tue Jul 08 2025 02:40 pm EDT");
}

struct PageCase {
    const char* name;
    int screen_rows;
    int lines;
    std::vector<int> last_line_before_pause; // the last line written before each page prompt
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PageCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

class PreviewPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(PreviewPages, PauseAfterEachScreenful)
{
    const PageCase& c = GetParam();
    ViewFixture view;
    view.door().settings.screen_rows = c.screen_rows;
    view.fixture.set_text(numbered_lines(c.lines), 0);
    view.feed({"P"});
    // One key for each page pause expected; a pause too many would take the x meant for the
    // closing prompt.
    for (size_t i = 0; i < c.last_line_before_pause.size(); ++i)
        view.feed({" "});
    view.feed({"x"}); // for "[Hit a key]"
    // Drops what was sent before the command runs, so the searches below see the preview alone.
    view.fixture.scripted.clear_sent();
    view.fixture.scripted.feed("z"); // left for the editor
    EXPECT_EQ(view_command(view.door()), view_redraw_screen);
    EXPECT_FALSE(view.fixture.scripted.ended());

    const std::string& sent = view.fixture.scripted.sent();
    size_t from = 0;
    for (int last : c.last_line_before_pause) {
        const size_t pause = sent.find(page_prompt, from);
        ASSERT_NE(pause, std::string::npos) << "pause after line " << last;
        const std::string before = sent.substr(0, pause);
        EXPECT_NE(before.find("line " + std::to_string(last) + "\r\n"), std::string::npos) << last;
        EXPECT_EQ(before.find("line " + std::to_string(last + 1) + "\r\n"), std::string::npos) << last;
        // Steps past this prompt, or the next search would find it again.
        from = pause + 1;
    }
    EXPECT_EQ(sent.find(page_prompt, from), std::string::npos) << "no further page prompt";
    const size_t end = sent.find(last_prompt, from);
    ASSERT_NE(end, std::string::npos);
    EXPECT_NE(sent.substr(0, end).find("line " + std::to_string(c.lines - 1) + "\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Preview, PreviewPages,
    ::testing::Values(PageCase{"FortyLinesOnTwentyFiveRows", 25, 40, {17}},
                      PageCase{"ExactlyOnePage", 25, 18, {17}},
                      PageCase{"ShorterThanAPage", 25, 17, {}},
                      PageCase{"SmallScreen", 12, 30, {4, 15, 26}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Preview, FirstPageOnScreenWithThePagePrompt)
{
    ViewFixture view;
    view.fixture.set_text(numbered_lines(40), 0);
    view.feed({"P"});
    view_command(view.door());
    EXPECT_EQ(view.fixture.row_text(6), "line 0");
    EXPECT_EQ(view.fixture.row_text(23), "line 17");
    EXPECT_EQ(view.fixture.row_text(24), page_prompt);
    EXPECT_EQ(view.fixture.scripted.attribute_at(24, 1), 15);
}

// A change of the caller's window at a pause shows the lines listed that fit above the prompt;
// the pages that follow are as long as the new screen allows.
TEST(Preview, WindowChangeAtAPauseShowsTheLastLinesThatFit)
{
    ViewFixture view;
    view.fixture.set_text(numbered_lines(40), 0);
    view.feed({"P"});
    view.fixture.scripted.feed_window(12, 80);
    view.fixture.scripted.feed(" ");
    view_command(view.door()); // the caller hangs up at the next pause
    EXPECT_EQ(view.fixture.row_text(11), "line 28");
    EXPECT_EQ(view.fixture.row_text(12), page_prompt);

    ViewFixture shrunk;
    shrunk.fixture.set_text(numbered_lines(40), 0);
    shrunk.feed({"P"});
    shrunk.fixture.scripted.feed_window(12, 80);
    view_command(shrunk.door());
    EXPECT_EQ(shrunk.fixture.row_text(1), "line 7");
    EXPECT_EQ(shrunk.fixture.row_text(11), "line 17");
    EXPECT_EQ(shrunk.fixture.row_text(12), page_prompt);
    EXPECT_EQ(shrunk.fixture.scripted.attribute_at(12, 1), 15);
}

TEST(Preview, EscAtThePagePromptEndsAtOnceAndTheEditorRedraws)
{
    ViewFixture view;
    view.fixture.set_text(numbered_lines(40), 0);
    std::string sent;
    view.fixture.after_key = [&](int) { sent = view.fixture.scripted.sent(); };
    view.fixture.type({keys::ctrl('W'), "P", escape});
    EXPECT_EQ(sent.find(last_prompt), std::string::npos);
    EXPECT_EQ(sent.find("line 18\r\n"), std::string::npos);
    EXPECT_EQ(view.fixture.row_text(1).substr(0, 18), " Scrivlet v3.05 * ");
    EXPECT_EQ(view.fixture.row_text(2), " Title : Fixture subject   To : All");
    EXPECT_EQ(view.fixture.row(24).substr(4, 13), " CTRL+O=Save ");
}

TEST(Preview, ColourCodesCarryOverLineEnds)
{
    ViewFixture view;
    // The b after the split is the colour letter and "blue" is the text. Joined to the escape,
    // that b would be read as a hex digit.
    view.fixture.set_text("plain \x01Rred\r\nstill red\r\n\x01" "bblue\x02x\r\n");
    view.feed({"P"});
    view_command(view.door());
    EXPECT_EQ(view.fixture.row_text(6), "plain red");
    EXPECT_EQ(view.fixture.row_text(7), "still red");
    EXPECT_EQ(view.fixture.row_text(8), "blue x");
    EXPECT_EQ(view.fixture.scripted.attribute_at(6, 1), 7);
    // The colour code takes no column: "plain " fills 1 to 6, so the first red letter is at 7.
    EXPECT_EQ(view.fixture.scripted.attribute_at(6, 7), 4);
    EXPECT_EQ(view.fixture.scripted.attribute_at(7, 1), 4) << "the colour is not reset at a line start";
    EXPECT_EQ(view.fixture.scripted.attribute_at(8, 1), 1);
}

} // namespace
