// The tagline file as the list shows it, and the tagline as it is appended to the message.
#include "door/commands/taglines.h"

#include "door/testing/door_fixture.h"
#include "door/testing/lifecycle_temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// An entry is only a start and a length within list.text, and the length includes the line end, so
// the expected texts carry theirs too.
std::vector<std::string> entry_texts(const TaglineList& list)
{
    std::vector<std::string> texts;
    for (const TaglineEntry& entry : list.entries)
        texts.push_back(list.text.substr(entry.start, entry.length));
    return texts;
}

// Each word starts at a multiple of 5, so the spaces are at 4, 9, 14 and so on, which makes the
// place of a break easy to work out. The last word is cut wherever the length falls.
std::string words(size_t length)
{
    std::string text;
    while (text.size() < length)
        text += text.empty() ? "word" : " word";
    return text.substr(0, length);
}

struct ParseCase {
    const char* name;
    std::string file;
    std::vector<std::string> entries;
};

TEST(ParseTaglines, OneEntryPerLineAndLongLinesBroken)
{
    const std::string long_words = words(100); // "word word ... wo": last space within 78 is at 74
    // A break at a space puts the LF in the space's place, so the second part starts at 75;
    // without a space the LF is added after 78 characters. A lone LF counts as a soft wrap and
    // turns into a space, even the last one, hence "three \n". The literal after \xff is split
    // because c and d would be read as more hex digits.
    const ParseCase cases[] = {
        {"crlf lines", "one\r\ntwo\r\n", {"one\r\n", "two\r\n"}},
        {"no line end at the end", "one\r\ntwo", {"one\r\n", "two\n"}},
        {"broken at its last space", long_words + "\r\n",
         {long_words.substr(0, 74) + "\n", long_words.substr(75) + "\r\n"}},
        {"no space: after the 78th character, nothing lost", std::string(100, 'x') + "\r\n",
         {std::string(78, 'x') + "\n", std::string(22, 'x') + "\r\n"}},
        {"a line of exactly 78", std::string(78, 'y') + "\r\n", {std::string(78, 'y') + "\r\n"}},
        {"lf-only lines joined by spaces", "one\ntwo\nthree\n", {"one two three \n"}},
        {"a zero byte ends the text", "one\r\n\0two\r\n"s, {"one\r\n"}},
        {"empty file", "", {"\n"}},
        {"line break mark ends an entry", "ab\xff" "cd\r\n", {"ab\xff", "cd\r\n"}},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(entry_texts(parse_taglines(c.file)), c.entries) << c.name;
}

TEST(ParseTaglines, LfOnlyFileIsRebrokenAt78)
{
    // Joined by spaces this is one line of 120 characters with spaces at 3, 7, ... 75, 79. The
    // last one within 78 is at 75, so the first entry has 19 tags in 75 characters, and the LF
    // makes 76.
    std::string file;
    for (int i = 0; i < 30; ++i)
        file += "tag\n";
    const TaglineList list = parse_taglines(file);
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(entry_texts(list)[0], "tag tag tag tag tag tag tag tag tag tag "
                                    "tag tag tag tag tag tag tag tag tag\n");
    EXPECT_EQ(list.entries[0].length, 76u);
}

TEST(ParseTaglines, OffersAtMost500)
{
    std::string many;
    for (int i = 0; i < 600; ++i)
        many += "line " + std::to_string(i) + "\r\n";
    const TaglineList list = parse_taglines(many);
    ASSERT_EQ(list.entries.size(), 500u);
    EXPECT_EQ(tagline_shown_text(list, 499), "line 499");
    EXPECT_EQ(list.text.size(), list.entries.back().start + list.entries.back().length);
}

TEST(TaglineShownText, StopsAtTheLineEnd)
{
    // The lone CR does not start a new entry, since index 1 is already "next", but it does end
    // what is shown. Index 2 is past the end and gives an empty text.
    const TaglineList list = parse_taglines("shown\rhidden\r\nnext\r\n");
    EXPECT_EQ(tagline_shown_text(list, 0), "shown");
    EXPECT_EQ(tagline_shown_text(list, 1), "next");
    EXPECT_EQ(tagline_shown_text(list, 2), "");
}

TEST(AddresseeNames, SplitAtTheFirstSpace)
{
    EXPECT_EQ(addressee_names("John Smith").first, "John");
    EXPECT_EQ(addressee_names("John Smith").last, "Smith");
    EXPECT_EQ(addressee_names("Mary Ann Smith").first, "Mary");
    EXPECT_EQ(addressee_names("Mary Ann Smith").last, "Ann Smith");
    EXPECT_EQ(addressee_names("Sysop").first, "Sysop");
    EXPECT_EQ(addressee_names("Sysop").last, "");
    // Another user's control bytes stay out of the saved message.
    EXPECT_EQ(addressee_names("Bo\x1b]52;c;eA==\x07" "b Le\x0e\x7f" "e").first, "Bo]52;c;eA==b");
    // Only the control bytes themselves are dropped, so the printable rest of an escape sequence
    // stays in the first name. The literals are split because the b and e would otherwise extend
    // the hex escapes before them.
    EXPECT_EQ(addressee_names("Bo\x1b]52;c;eA==\x07" "b Le\x0e\x7f" "e").last, "Lee");
}

struct BuildCase {
    std::string entry;
    std::string to;
    std::string built;
};

TEST(BuildTagline, FillsTheAddresseesNames)
{
    // Only the N of a placeholder has to be upper case, so @fN@ is filled and @Fn@ is not. An @
    // that starts no placeholder is copied alone and the search goes on at the next byte, which is
    // how mail@@FN@ keeps its first @. The entry's own line end is kept, and an LF is added where
    // there is none.
    const BuildCase cases[] = {
        {"Regards, @FN@!\r\n", "John Smith", "...Regards, John!\r\n"},
        {"Dear @FN@ @LN@\r\n", "Mary Ann Smith", "...Dear Mary Ann Smith\r\n"},
        {"Hi @FN@, or is it @LN@?\r\n", "Sysop", "...Hi Sysop, or is it ?\r\n"},
        {"@FN@|@LN@\r\n", "N/A", "...N/A|\r\n"},
        {"@fN@ and @lN@\r\n", "Ann Lee", "...Ann and Lee\r\n"},
        // not placeholders: the N must be upper case, the four bytes complete
        {"@ln@ @Fn@ @FN @F\r\n", "Ann Lee", "...@ln@ @Fn@ @FN @F\r\n"},
        {"mail@@FN@.example\r\n", "Ann Lee", "...mail@Ann.example\r\n"},
        {"soft end\n", "Ann Lee", "...soft end\n"},
        {"no end", "Ann Lee", "...no end\n"},
    };
    for (const BuildCase& c : cases)
        EXPECT_EQ(build_tagline(c.entry, c.to), c.built) << c.entry;
}

TEST(BuildTagline, ALongResultIsWrappedAndBounded)
{
    // A name of 30 characters filled in four times: 127 bytes, wrapped at the last space that
    // keeps the first line within 78.
    const std::string name = std::string(29, 'n') + "N";
    const std::string built = build_tagline("@FN@ @FN@ @FN@ @FN@\r\n", name + " Last");
    // Two names, their space and the dots make 3 + 30 + 1 + 30 = 64 characters; a third name would
    // reach 95, so the space before it becomes the LF. The CR LF stays at the very end.
    const std::string expected = "..." + name + " " + name + "\n" + name + " " + name + "\r\n";
    EXPECT_EQ(built, expected);

    // Twenty long names: cut at 301 bytes before the wrap.
    std::string many;
    for (int i = 0; i < 19; ++i)
        many += "@FN@";
    // Filled in, this would be 3 + 19 * 80 = 1523 bytes. The cut leaves the dots and 298 letters,
    // and the entry's CR LF goes with the rest.
    const std::string bounded = build_tagline(many + "\r\n", std::string(80, 'q'));
    std::string unwrapped;
    // With no space to replace, the wrap only adds LFs, so taking them out gives the cut text
    // back. A CR left in the result would fail the comparison.
    for (char c : bounded)
        if (c != '\n')
            unwrapped += c;
    EXPECT_EQ(unwrapped, "..." + std::string(298, 'q'));
    for (size_t start = 0, end; (end = bounded.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 78u);
}

TEST(SampleTaglineFile, EveryLineIsOneEntry)
{
    // The file is read in binary so that its CR LF pairs arrive unchanged on every platform.
    std::ifstream in(std::string(SCRIV_SOURCE_DIR) + "/share/" + std::string(tagline_file_name),
                     std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), {});
    // A file that did not open would also read as empty, so the test stops here.
    ASSERT_FALSE(file.empty());
    const TaglineList list = parse_taglines(file);
    size_t lines = 0;
    for (size_t at = file.find("\r\n"); at != std::string::npos; at = file.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(list.entries.size(), lines);
    // Equal text shows that no line was broken, joined or cut off, so the shipped file keeps
    // within both the 78 characters and the 500 entries.
    EXPECT_EQ(list.text, file);
}

} // namespace

// The tagline screen on a scripted kit: the list, the moves, and the tagline appended to the
// message file after a save.
namespace {

std::string sample_file()
{
    std::ifstream in(std::string(SCRIV_SOURCE_DIR) + "/share/SCRVTAGS.DAT", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The number in each text is its index in the list, so a row's text tells which entry is drawn
// there.
std::string numbered_taglines(int count)
{
    std::string file;
    for (int i = 0; i < count; ++i)
        file += "Tagline " + std::to_string(i) + "\r\n";
    return file;
}

constexpr uint8_t highlighted = 0x3F; // white on cyan
constexpr uint8_t listed = 11;
const std::string saved_message = "The message as the save wrote it.\r\n";

class TaglineScreen : public testing::Test {
protected:
    TaglineScreen()
    {
        DoorSettings& settings = fixture.door.settings;
        settings.external_dir = dir.path();
        settings.load_path = dir.file("MSGTMP");
        // The help files are counted from 0, so index 9 is the tenth.
        settings.help_files[9] = dir.file("SVHELP10.HLP");
        fixture.door.header.to = "John Smith";
        dir.write("MSGTMP", saved_message);
        dir.write("SCRVTAGS.DAT", sample_file());
    }

    // All the keys are queued first, because select_tagline returns only once the list has been
    // left.
    int select(std::initializer_list<std::string_view> chunks)
    {
        for (std::string_view chunk : chunks)
            fixture.scripted.feed(chunk);
        return select_tagline(fixture.door);
    }

    LifecycleTempDir dir;
    DoorFixture fixture;
};

TEST_F(TaglineScreen, EnterAppendsTheSelectedTaglineWithTheName)
{
    // One step down selects index 1. The file holds that line with @FN@, and the name comes from
    // the header's John Smith.
    EXPECT_EQ(select({keys::down, "\r"}), tagline_chosen);
    EXPECT_EQ(dir.read("MSGTMP"),
              saved_message + "...I'd call you back, John, but the sysop has the only phone line.\r\n");
}

TEST_F(TaglineScreen, ShowsTheListAndQuitLeavesTheFileAlone)
{
    EXPECT_EQ(select({keys::down, keys::down, keys::up, "q"}), tagline_quit);
    EXPECT_EQ(dir.read("MSGTMP"), saved_message);
    EXPECT_EQ(fixture.row_text(1), " Scrivlet v3.05 * Scrivlet's Tagline System");
    EXPECT_EQ(fixture.row_text(25),
              " Tagline System Keys : [ENTER]=Add tagline  [R]=Random tagline  [Q]uit  [H]elp");
    EXPECT_EQ(fixture.row_text(2), "My other computer is a 2400 baud modem and a great deal of patience.");
    // The list shows the placeholder as it is in the file; it is filled in only when the tagline
    // is appended.
    EXPECT_EQ(fixture.row_text(3), "I'd call you back, @FN@, but the sysop has the only phone line.");
    EXPECT_EQ(fixture.scripted.attribute_at(2, 1), listed);
    // Down, down, up ends on index 1, which is row 3. Rows 2 and 4 must be back in the list
    // colour, as the highlight passed over both.
    EXPECT_EQ(fixture.scripted.attribute_at(3, 1), highlighted);
    EXPECT_EQ(fixture.scripted.attribute_at(3, 80), highlighted); // across the whole row
    EXPECT_EQ(fixture.scripted.attribute_at(4, 1), listed);
    const uint8_t menu = fixture.door.settings.normal_menu_colour;
    // Beyond the title's text the foreground equals the background: a menu colour of 0x1F would
    // give 0x11 here.
    EXPECT_EQ(fixture.scripted.attribute_at(1, 60), (menu & 0xF0) | (menu >> 4)); // title bar
}

TEST_F(TaglineScreen, PagesAndScrolls)
{
    dir.write("SCRVTAGS.DAT", numbered_taglines(60));
    // PgDn: 23 to 45 shown, 23 selected; End: 45; Down scrolls: 37 to 59 shown, 46 on row 11.
    EXPECT_EQ(select({keys::page_down, keys::end, keys::down, "q"}), tagline_quit);
    // The step down from 45 would start a page at 46, but a full page can start no later than 60 -
    // 23 = 37, so 46 is on row 46 - 37 + 2 = 11.
    EXPECT_EQ(fixture.row_text(2), "Tagline 37");
    EXPECT_EQ(fixture.row_text(24), "Tagline 59");
    EXPECT_EQ(fixture.row_text(11), "Tagline 46");
    EXPECT_EQ(fixture.scripted.attribute_at(11, 1), highlighted);
    EXPECT_EQ(fixture.scripted.attribute_at(24, 1), listed);
}

TEST_F(TaglineScreen, LastPageClearsTheRowsBelow)
{
    dir.write("SCRVTAGS.DAT", numbered_taglines(30));
    // PgDn: 23 to 29 shown; the rows below the last are blank.
    EXPECT_EQ(select({keys::page_down, "\r"}), tagline_chosen);
    EXPECT_EQ(fixture.row_text(8), "Tagline 29");
    // The first page filled rows 2 to 24, so the seven taglines of the short page have to be
    // followed by clearing rows 9 to 24, or old taglines would stay below them.
    EXPECT_EQ(fixture.row_text(9), "");
    EXPECT_EQ(fixture.row_text(24), "");
    EXPECT_EQ(dir.read("MSGTMP"), saved_message + "...Tagline 23\r\n");
}

TEST_F(TaglineScreen, RandomPicksFromTheGenerator)
{
    dir.write("SCRVTAGS.DAT", numbered_taglines(60));
    fixture.door.random = [] { return 16384; }; // 60 * 16384 / 32767 = 30, not shown: first shown
    EXPECT_EQ(select({"r", "\r"}), tagline_chosen);
    EXPECT_EQ(fixture.row_text(2), "Tagline 30");
    EXPECT_EQ(fixture.scripted.attribute_at(2, 1), highlighted);
    EXPECT_EQ(dir.read("MSGTMP"), saved_message + "...Tagline 30\r\n");

    // The settings are copied, so this door appends to the same message file, after the tagline
    // added above. The header is not copied, which does not matter as these taglines have no
    // placeholders.
    DoorFixture last;
    last.door.settings = fixture.door.settings;
    // 60 * 32767 / 32767 is 60, one past the end, so the last index, 59, is chosen.
    last.door.random = [] { return 32767; };
    last.scripted.feed("R");
    last.scripted.feed("\r");
    EXPECT_EQ(select_tagline(last.door), tagline_chosen);
    EXPECT_EQ(dir.read("MSGTMP"), saved_message + "...Tagline 30\r\n...Tagline 59\r\n");
}

TEST_F(TaglineScreen, BellAtTheEnds)
{
    dir.write("SCRVTAGS.DAT", numbered_taglines(2));
    // Up and page up ring at index 0, the first down moves to index 1 silently, and the second
    // down rings: three bells.
    EXPECT_EQ(select({keys::up, keys::page_up, keys::down, keys::down, "q"}), tagline_quit);
    std::string bells;
    for (char c : fixture.scripted.sent())
        bells += c == '\a' ? "b" : "";
    EXPECT_EQ(bells, "bbb");
}

TEST_F(TaglineScreen, HelpPromptIsInTheTextColourWhateverColourTheScreenLeft)
{
    // The help text leaves bright red set and never resets it, so the prompt has to set its own
    // colour.
    dir.write("SVHELP10.HLP", "\x1b[1;31mHow taglines work.\r\n");
    EXPECT_EQ(select({"h"}), tagline_quit);
    EXPECT_EQ(fixture.row_text(2), "<< Press any key to continue >>");
    EXPECT_EQ(fixture.scripted.attribute_at(2, 1), fixture.door.settings.main_text_colour);
}

TEST_F(TaglineScreen, HelpAndRedrawComeBackToTheList)
{
    dir.write("SVHELP10.HLP", "How taglines work.\r\n");
    EXPECT_EQ(select({"h"}), tagline_quit); // the caller hangs up while the help waits
    EXPECT_EQ(fixture.row_text(1), "How taglines work.");
    EXPECT_EQ(fixture.row_text(2), "<< Press any key to continue >>");

    // The first caller is gone, so coming back to the list needs a new door. Here x answers the
    // help's prompt, Ctrl-R redraws the list and Q leaves it.
    DoorFixture again;
    again.door.settings = fixture.door.settings;
    again.scripted.feed("H");
    again.scripted.feed("x");
    again.scripted.feed(keys::ctrl('R'));
    again.scripted.feed("Q");
    EXPECT_EQ(select_tagline(again.door), tagline_quit);
    EXPECT_EQ(again.row_text(1), " Scrivlet v3.05 * Scrivlet's Tagline System");
    EXPECT_EQ(again.scripted.attribute_at(2, 1), highlighted);
}

TEST_F(TaglineScreen, FailuresAppendNothing)
{
    dir.write("SCRVTAGS.DAT", "");
    std::remove(dir.file("SCRVTAGS.DAT").c_str());
    EXPECT_EQ(select({"\r"}), tagline_file_missing);
    // The loading notice is still on row 2, as no list was drawn over it.
    EXPECT_EQ(fixture.row_text(2), " Loading tag lines...");
    EXPECT_EQ(dir.read("MSGTMP"), saved_message);

    // The message file is gone: the choice is made, nothing is created.
    DoorFixture gone;
    gone.door.settings = fixture.door.settings;
    gone.door.settings.load_path = dir.file("GONE");
    dir.write("SCRVTAGS.DAT", numbered_taglines(3));
    gone.scripted.feed("\r");
    EXPECT_EQ(select_tagline(gone.door), tagline_chosen);
    // Opening for reading creates nothing, so the check cannot itself make the file it looks for.
    EXPECT_FALSE(std::ifstream(dir.file("GONE")).good());
}

} // namespace
