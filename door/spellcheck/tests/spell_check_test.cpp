// Ctrl-K, the interactive spell check, over a scripted kit: a text, the caller's keys, and the text,
// the screen and the user dictionary afterwards. The dictionaries are small fixtures built with the
// engine in a scratch directory that stands for external_dir. When the keys run out the caller
// hangs up, which ends the check where it stands, so the screen shows the check's own rows.
#include "door/spellcheck/spell_check.h"
#include "door/testing/text_invariants.h"

#include "door/screen/screen.h"
#include "door/spellcheck/correction.h"
#include "door/testing/door_fixture.h"
#include "door/testing/undo_round_trip.h"
#include "spell/tests/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {
constexpr uint8_t pick_number_colour = 11;

const std::vector<std::string> fixture_words = {
    "ALL",   "CAGER", "CANER",   "CAPER", "CARER", "CATER", "END",  "EXTRAORDINARY",
    "FINE",  "HELLO", "RECEIVE", "RECITE", "RELIEVE", "THE", "THEM", "THERE", "WORLD"};

// A key the check ignores: it keeps the caller on line while the screen is looked at, and outlasts
// a wait of the check when given often enough (each chunk comes after a pause of 300 ms).
const std::string ignored_key = "\x1c";

std::vector<std::string> pause_for(int milliseconds)
{
    return std::vector<std::string>(static_cast<size_t>(milliseconds / 300 + 1), ignored_key);
}

std::string dictionary_of(std::vector<std::string> words)
{
    std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) { return compare_words(a, b) < 0; });
    return dictionary_bytes(words);
}

std::string repeated(std::string_view piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// A door whose external_dir holds SCRIVLET.DIC made of the fixture words; the caller is user 12.
struct SpellDoor {
    explicit SpellDoor(DoorFixtureOptions options = {}) : fixture(options)
    {
        write_bytes(dir.file("SCRIVLET.DIC"), dictionary_of(fixture_words));
        fixture.door.settings.external_dir = dir.path();
        fixture.door.kit.door_control.user_number = 12;
    }

    // The text, then the keys (one chunk each), then the check.
    void check(std::string_view text, const std::vector<std::string>& keys)
    {
        fixture.set_text(text);
        for (const std::string& chunk : keys)
            fixture.scripted.feed(chunk);
        spell_check(fixture.door);
    }

    std::string text() const { return text_bytes(fixture.door.text); }
    std::string row(int row) const { return fixture.row_text(row); }
    uint8_t attribute(int row, int column) const { return fixture.scripted.attribute_at(row, column); }
    bool sent(std::string_view bytes) const { return fixture.scripted.sent().find(bytes) != std::string::npos; }
    size_t times_sent(std::string_view bytes) const
    {
        size_t count = 0;
        const std::string& all = fixture.scripted.sent();
        for (size_t at = all.find(bytes); at != std::string::npos; at = all.find(bytes, at + 1))
            ++count;
        return count;
    }
    std::string user_words() const { return read_bytes(dir.file("12.DIC")); }

    ScratchDir dir;
    DoorFixture fixture;
};

// The rows of the text window show lines first... of the text (plain ASCII texts), and blank rows
// after the last line.
void expect_window_shows(const SpellDoor& door, int first)
{
    const TextStore& text = door.fixture.door.text;
    for (int row = 3; row <= 7; ++row) {
        const int line = first + row - 3;
        std::string expected;
        if (line < text.line_count())
            expected = std::string(reinterpret_cast<const char*>(&text.buffer()[line_start(text, line)]),
                                   static_cast<size_t>(visible_length(text, line)));
        while (!expected.empty() && expected.back() == ' ')
            expected.pop_back();
        EXPECT_EQ(door.row(row), expected) << "row " << row;
    }
}

struct KeysCase {
    const char* name;
    std::string before;
    std::vector<std::string> keys;
    std::string after;
    bool bell;
};

void PrintTo(const KeysCase& c, std::ostream* out) { *out << c.name; }

class SpellKeys : public ::testing::TestWithParam<KeysCase> {};

TEST_P(SpellKeys, ChangeTheText)
{
    const KeysCase& c = GetParam();
    SpellDoor door;
    door.check(c.before, c.keys);
    EXPECT_EQ(door.text(), c.after);
    EXPECT_EQ(door.sent("\x07"), c.bell);
    EXPECT_EQ(check_invariants(door.fixture.door.text, EditCursor{}), ""); // the loop moves the cursor
}

INSTANTIATE_TEST_SUITE_P(
    SpellCheck, SpellKeys,
    ::testing::Values(
        // The case rule: the correction takes the case pattern of the word it replaces.
        KeysCase{"PickListWordInLowerCase", "I recieve it\r\n", {"c", "1\r"}, "I receive it\r\n", false},
        KeysCase{"PickListWordCapitalised", "Recieve it\r\n", {"C", "1\r"}, "Receive it\r\n", false},
        KeysCase{"TypedWordInUpperCase", "TEH end\r\n", {"c", "them\r"}, "THEM end\r\n", false},
        KeysCase{"SecondSuggestionWithLeadingBlank", "recieve\r\n", {"c", " 2\r"}, "relieve\r\n", false},
        KeysCase{"TextThatDoesNotStartWithADigit", "recieve\r\n", {"c", "x2\r"}, "x2\r\n", false},
        KeysCase{"MisspelledCorrectionReportedAgain", "recieve\r\n", {"c", "recive\r", "c", "receive\r"},
                 "receive\r\n", false},
        KeysCase{"ZeroRingsTheBell", "recieve\r\n", {"c", "0\r", "1\r"}, "receive\r\n", true},
        KeysCase{"NumberBeyondThePickList", "recieve\r\n", {"c", "3\r", "\r", "s"}, "recieve\r\n", true},
        KeysCase{"NumberBeyondSixteenBits", "recieve\r\n", {"c", "65537\r", "\r", "s"}, "recieve\r\n", true},
        KeysCase{"EmptyInputBackToCommands", "recieve\r\n", {"c", "\r", "s"}, "recieve\r\n", false},
        KeysCase{"EscInInputBackToCommands", "recieve\r\n", {"c", "ab", "\x1b", "s"}, "recieve\r\n", false},
        KeysCase{"QuitKeepsCorrections", "recieve teh\r\n", {"c", "1\r", "q"}, "receive teh\r\n", false},
        KeysCase{"EscLeaves", "recieve teh\r\n", {"\x1b", "c", "1\r"}, "recieve teh\r\n", false},
        KeysCase{"SkipOnce", "wrld wrld\r\n", {"s", "c", "world\r"}, "wrld world\r\n", false},
        KeysCase{"SkipAllIgnoresCase", "wrld Wrld xyzq\r\n", {"k", "c", "fine\r"}, "wrld Wrld fine\r\n", false},
        KeysCase{"OtherKeysIgnored", "wrld\r\n", {"x", std::string(keys::up), "c", "world\r"}, "world\r\n", false},
        KeysCase{"QuoteLinesNeverReported", "> wrld\r\n  > zzzz\r\nwrld\r\n", {"c", "world\r"},
                 "> wrld\r\n  > zzzz\r\nworld\r\n", false},
        KeysCase{"CtrlACodeIsNoWord", "\x01" "Bad wrld\r\n", {"c", "world\r"}, "\x01" "Bad world\r\n", false},
        KeysCase{"ThirtyTwoLettersPass", repeated("x", 32) + " wrld\r\n", {"c", "world\r"},
                 repeated("x", 32) + " world\r\n", false},
        KeysCase{"CorrectionRewrapsTheParagraph", repeated("fine ", 13) + "wrld zzzz\r\n", {"c", "extraordinary\r", "s"},
                 repeated("fine ", 13) + "extraordinary\nzzzz\r\n", false}));

TEST(SpellCheck, CorrectionThatWouldNotFitIsRefusedAndAskedAgain)
{
    SpellDoor door({.max_lines = 1});
    const std::string text = repeated("fine ", 14) + "wrld\n";
    door.check(text, {"c", "extraordinary\r", "\r", "q"});
    EXPECT_EQ(door.text(), text);
    EXPECT_TRUE(door.sent("\x07"));
    EXPECT_EQ(door.times_sent(" Enter Correction (or number from pick list) : "), 2u);
}

TEST(SpellCheck, ScreenShowsTheWordInItsWindowWithThePickList)
{
    SpellDoor door;
    door.check("Hello world, I recieve it.\r\n> quoted\r\n", {ignored_key});
    EXPECT_EQ(door.row(2), " SpellChk Command : Change  Add  Skip  SkipAll  Quit  Help");
    EXPECT_EQ(door.attribute(2, 2), bold_colour);
    EXPECT_EQ(door.attribute(2, 21), bold_colour); // C of Change
    EXPECT_EQ(door.attribute(2, 22), normal_colour);
    EXPECT_EQ(door.row(3), "Hello world, I recieve it.");
    EXPECT_EQ(door.row(4), "> quoted");
    EXPECT_EQ(door.attribute(3, 15), main_colour);
    for (int column = 16; column <= 22; ++column)
        EXPECT_EQ(door.attribute(3, column), normal_colour) << "column " << column;
    EXPECT_EQ(door.attribute(3, 23), main_colour);
    EXPECT_EQ(door.row(8), " Pick List");
    EXPECT_EQ(door.attribute(8, 2), bold_colour);
    EXPECT_EQ(door.attribute(8, 80), bold_colour); // the bar's row is cleared in its colour
    EXPECT_EQ(door.row(9), "");
    EXPECT_EQ(door.row(10), "      1 - Receive");
    EXPECT_EQ(door.row(11), "      2 - Relieve");
    EXPECT_EQ(door.attribute(10, 7), pick_number_colour);
    EXPECT_EQ(door.attribute(10, 9), main_colour);
    for (int row = 12; row <= 23; ++row)
        EXPECT_EQ(door.row(row), "") << "row " << row;
}

TEST(SpellCheck, NoSuggestionsAndNoAddKey)
{
    SpellDoor door;
    door.fixture.door.settings.user_dictionaries = false;
    door.check("teh\r\n", {"a"});
    EXPECT_EQ(door.row(2), " SpellChk Command : Change  Skip  SkipAll  Quit  Help");
    EXPECT_EQ(door.row(10), "     << NO WORDS FOUND >>");
    EXPECT_EQ(door.attribute(10, 6), pick_number_colour);
    EXPECT_FALSE(door.sent("Adding"));
    EXPECT_FALSE(std::filesystem::exists(door.dir.file("12.DIC")));
}

TEST(SpellCheck, AddedWordGoesToTheUserDictionaryAndPassesFromThenOn)
{
    SpellDoor door;
    door.check("wrld Wrld zzzz\r\n", {"a", "c", "fine\r"});
    EXPECT_EQ(door.text(), "wrld Wrld fine\r\n");
    EXPECT_EQ(door.user_words(), "WRLD\n");
    EXPECT_TRUE(door.sent(" Adding \""));
    EXPECT_TRUE(door.sent("\" to user dictionary..."));
}

// A caller whose drop file gave no readable user number has no user word file: Add rings the bell
// and writes nothing, neither a file of user 0 nor user 1's (the sysop's).
TEST(SpellCheck, WithoutAUserNumberAddRingsTheBell)
{
    SpellDoor door;
    door.fixture.door.kit.door_control.user_number = 0;
    write_bytes(door.dir.file("1.DIC"), "WRLD\n");
    door.check("wrld\r\n", {"a", "q"});
    EXPECT_FALSE(door.sent("Adding"));
    EXPECT_TRUE(door.sent("\a"));
    EXPECT_EQ(door.dir.names(), (std::vector<std::string>{"1.DIC", "SCRIVLET.DIC"}));
    EXPECT_EQ(read_bytes(door.dir.file("1.DIC")), "WRLD\n");
}

// A word that cannot be written (here the file's name is taken by a directory, as a directory the
// door's user may not write would refuse it) is said so with the bell, not passed over in silence.
TEST(SpellCheck, AWordThatCannotBeAddedIsSaidSo)
{
    SpellDoor door;
    std::filesystem::create_directory(door.dir.file("12.DIC"));
    door.check("wrld\r\n", {"a", "q"});
    EXPECT_TRUE(door.sent(" Adding \""));
    EXPECT_TRUE(door.sent(" Unable to add word to user dictionary, notify sysop."));
    EXPECT_TRUE(door.sent("\a"));
}

TEST(SpellCheck, MessageWhenEveryWordIsKnown)
{
    for (const char* text : {"Hello world, all fine.\r\n", "an ox is up\r\n", "> wrld zzzz\r\n", "\n"}) {
        SpellDoor door;
        door.check(text, {"x"});
        EXPECT_EQ(door.row(2), " All words spelled correctly, press any key to return to editor.") << text;
        EXPECT_FALSE(door.fixture.scripted.ended()) << text; // it returned on the key
    }
}

TEST(SpellCheck, SearchingBlinksOnAPromptLineClearedInItsColour)
{
    // After the last misspelled word is settled the check searches on and returns: the prompt
    // line shows what it drew last.
    SpellDoor door;
    door.check("Hello wrld\r\n", {"s"});
    const uint8_t blinking = bold_colour | 0x80;
    EXPECT_EQ(door.row(2), " Searching...");
    EXPECT_EQ(door.attribute(2, 2), blinking);
    EXPECT_EQ(door.attribute(2, 40), blinking);
}

TEST(SpellCheck, ADictionaryReplacedBetweenTwoChecksIsTheOneTheNextCheckReads)
{
    SpellDoor door;
    door.check("Hello zorb\r\n", {"s"});
    EXPECT_TRUE(door.sent(" SpellChk Command : "));
    std::vector<std::string> words = fixture_words;
    words.push_back("ZORB");
    std::string error;
    ASSERT_TRUE(replace_file(door.dir.file("SCRIVLET.DIC"), dictionary_of(words), error)) << error;
    door.check("Hello zorb\r\n", {"x"});
    EXPECT_EQ(door.row(2), " All words spelled correctly, press any key to return to editor.");
}

TEST(SpellCheck, WindowScrollsToAWordBelowIt)
{
    SpellDoor door;
    door.check(repeated("fine\r\n", 9) + "wrld\r\nfine\r\nfine\r\n", {ignored_key});
    expect_window_shows(door, 8);
    EXPECT_EQ(door.attribute(4, 1), normal_colour); // "wrld" on the window's second row
}

TEST(SpellCheck, WindowDrawnAgainAfterACorrectionChangesTheLines)
{
    struct Case {
        const char* name;
        std::string text;
        std::string correction;
    };
    const Case cases[] = {
        {"Grows", repeated("fine ", 13) + "wrld zzzz\r\nfine\r\nfine\r\n", "extraordinary\r"},
        {"Shrinks", repeated("fine ", 14) + "wrldwrld\nzzzz\r\nfine\r\nfine\r\n", "ok\r"},
    };
    for (const Case& c : cases) {
        SpellDoor door;
        door.check(c.text, {"c", c.correction});
        expect_window_shows(door, 0);
        EXPECT_NE(door.text(), c.text) << c.name;
    }
}

TEST(SpellCheck, SkipListHoldsTwentyFiveWords)
{
    SpellDoor door;
    std::string text;
    std::vector<std::string> keys;
    for (char c = 'a'; c <= 'z'; ++c) {
        text += std::string("zq") + c + "\r\n";
        keys.emplace_back("k");
    }
    const std::vector<std::string> pause = pause_for(3000); // the message stays for 3000 ms
    keys.insert(keys.end(), pause.begin(), pause.end());
    keys.insert(keys.end(), {"c", "fine\r"});
    door.check(text + "zqz\r\n", keys);
    EXPECT_EQ(door.fixture.door.skip_list.size(), 25u);
    EXPECT_TRUE(door.sent(" Unable to add any more words to skip list."));
    // The 26th word was skipped this once only: its next occurrence was reported and corrected.
    EXPECT_EQ(door.text(), text + "fine\r\n");
}

TEST(SpellCheck, HelpScreenThenTheCheckDrawnAgain)
{
    SpellDoor door;
    write_bytes(door.dir.file("SVHELP05.HLP"), "How to check spelling\r\n");
    door.fixture.door.settings.help_files[4] = door.dir.file("SVHELP05.HLP");
    door.check("I recieve it\r\n", {"h", " "});
    EXPECT_TRUE(door.sent("How to check spelling"));
    EXPECT_TRUE(door.sent("<< Press any key to continue >>"));
    EXPECT_EQ(door.row(1).substr(0, 17), " Scrivlet v3.05 *");
    EXPECT_EQ(door.row(2), " Spell Command : Change  Add  Skip  SkipAll  Quit  Help");
    EXPECT_EQ(door.row(3), "I recieve it");
    EXPECT_EQ(door.attribute(3, 3), normal_colour);
    EXPECT_EQ(door.row(8), " Pick List");
    EXPECT_EQ(door.row(10), "      1 - Receive");
    EXPECT_EQ(door.row(24).substr(0, 4), std::string(4, '\xc4'));
}

TEST(SpellCheck, MissingHelpFileStillWaitsForAKey)
{
    SpellDoor door;
    door.fixture.door.settings.help_files[4] = door.dir.file("SVHELP05.HLP");
    door.check("I recieve it\r\n", {"h", " ", "c", "1\r"});
    EXPECT_EQ(door.text(), "I receive it\r\n");
}

// On a short screen the suggestions stop above the key-help line, and only those shown can be
// chosen; the key-help and status lines stay as the editor drew them. "cazer" has four
// suggestions: Carer, Caner, Caper, Cater (Carer scores highest and took Cager's slot).
TEST(SpellCheck, ShortScreenKeepsTheKeyHelpAndStatusLines)
{
    struct Case {
        int rows;
        int picks_shown;
        std::string after;
    };
    const Case cases[] = {{8, 0, "cazer end\r\n"}, {11, 0, "cazer end\r\n"}, {14, 3, "caper end\r\n"},
                          {20, 4, "cater end\r\n"}, {25, 4, "cater end\r\n"}};
    for (const Case& c : cases) {
        SpellDoor door;
        door.fixture.door.settings.screen_rows = c.rows;
        draw_bottom_lines(door.fixture.door);
        const std::string key_help = door.row(c.rows - 1);
        const std::string status = door.row(c.rows);
        const std::string beyond = std::to_string(c.picks_shown + 1) + "\r";
        const std::string last = c.picks_shown == 0 ? "\r" : std::to_string(c.picks_shown) + "\r";
        door.check("cazer end\r\n", {"c", beyond, last, "q"});
        EXPECT_EQ(door.text(), c.after) << c.rows;
        EXPECT_TRUE(door.sent("\x07")) << c.rows;
        EXPECT_EQ(door.row(c.rows - 1), key_help) << c.rows;
        EXPECT_EQ(door.row(c.rows), status) << c.rows;
        for (int row = 10; row < 10 + c.picks_shown; ++row)
            EXPECT_NE(door.row(row), "") << c.rows << " row " << row;
    }
}
// A change of the caller's window while the check waits draws its screen again for the new rows:
// the suggestions stop above the new key-help line, the word stays highlighted in its window, the
// command prompt stays as it stood; a suggestion shown is chosen as before.
TEST(SpellCheck, FollowsAChangeOfTheCallersWindow)
{
    SpellDoor door;
    door.fixture.set_text("I recieve it\r\n");
    door.fixture.scripted.feed_window(14, 80);
    spell_check(door.fixture.door); // the caller hangs up after the change
    EXPECT_EQ(door.row(13).substr(0, 4), std::string(4, '\xc4'));
    EXPECT_NE(door.row(14).find("ML : "), std::string::npos);
    EXPECT_TRUE(door.row(2).starts_with(" SpellChk Command : ")) << door.row(2);
    EXPECT_EQ(door.row(3), "I recieve it");
    EXPECT_EQ(door.attribute(3, 3), normal_colour);
    EXPECT_EQ(door.row(8), " Pick List");
    EXPECT_EQ(door.row(10), "      1 - Receive");

    SpellDoor chosen;
    chosen.fixture.set_text("I recieve it\r\n");
    chosen.fixture.scripted.feed_window(14, 80);
    chosen.fixture.scripted.feed("c");
    chosen.fixture.scripted.feed("1\r");
    spell_check(chosen.fixture.door);
    EXPECT_EQ(chosen.text(), "I receive it\r\n");
}

// A dictionary that can neither be opened nor created (here SCRIVLET.DIC is a link to a directory
// that does not exist, which stands for a read-only external_dir also when the tests run as root):
// the caller is told, and the words are checked against the user dictionary alone.
TEST(SpellCheck, WithoutDictionaryTheUserDictionaryStillChecks)
{
    SpellDoor door;
    std::filesystem::remove(door.dir.file("SCRIVLET.DIC"));
    std::filesystem::create_symlink(door.dir.file("missing/SCRIVLET.DIC"), door.dir.file("SCRIVLET.DIC"));
    write_bytes(door.dir.file("12.DIC"), "WRLD\n");
    std::vector<std::string> keys = pause_for(3000); // the message stays for 3000 ms
    keys.insert(keys.end(), {"c", "ok\r"});
    door.check("wrld fine\r\n", keys);
    EXPECT_TRUE(door.sent(" Dictionary not available, checking user dictionary only."));
    EXPECT_EQ(door.text(), "wrld ok\r\n");
    EXPECT_EQ(door.row(10), "     << NO WORDS FOUND >>");
}

TEST(SpellCheck, WithoutExternalDirectoryNothingIsCreated)
{
    SpellDoor door;
    door.fixture.door.settings.external_dir = door.dir.file("missing/");
    std::vector<std::string> keys = pause_for(3000);
    keys.push_back("a");
    const std::vector<std::string> pause = pause_for(3000); // the failure's message stands
    keys.insert(keys.end(), pause.begin(), pause.end());
    keys.insert(keys.end(), {"c", "ok\r"});
    door.check("wrld wrld\r\n", keys);
    EXPECT_TRUE(door.sent(" Dictionary not available, checking user dictionary only."));
    EXPECT_TRUE(door.sent(" Unable to add word to user dictionary, notify sysop."));
    EXPECT_EQ(door.text(), "wrld ok\r\n"); // the word could not be added, so it came up again
    EXPECT_FALSE(std::filesystem::exists(door.dir.file("missing")));
}

// A damaged dictionary is read only within its file and its buckets; the check goes on.
TEST(SpellCheck, DamagedDictionaryDoesNotStopTheCheck)
{
    const std::string good = dictionary_of(fixture_words);
    std::string huge_bucket = good;
    // Bucket (W, R) claims two billion words starting at the first code of the stream.
    const int bucket = ('W' - 'A') * 26 + ('R' - 'A');
    for (int i = 0; i < 4; ++i) {
        huge_bucket[static_cast<size_t>(4 * bucket + i)] = 0;
        huge_bucket[static_cast<size_t>(2704 + 4 * bucket + i)] = i == 3 ? '\x7f' : '\xff';
    }
    struct Case {
        const char* name;
        std::string bytes;
        bool warned;
    };
    const Case cases[] = {
        {"ShorterThanItsHeader", good.substr(0, 100), true},
        {"HeaderOfOnes", std::string(5408 + 64, '\xff'), false},
        {"StreamCutShort", good.substr(0, 5408 + 5), false},
        {"BucketBeyondTheFile", huge_bucket, false},
    };
    for (const Case& c : cases) {
        SpellDoor door;
        write_bytes(door.dir.file("SCRIVLET.DIC"), c.bytes);
        write_bytes(door.dir.file("12.DIC"), "WRLD\n");
        std::vector<std::string> keys = pause_for(3000);
        keys.insert(keys.end(), {"c", "ok\r"});
        door.check("wrld zzzz\r\n", keys);
        EXPECT_EQ(door.text(), "wrld ok\r\n") << c.name;
        EXPECT_EQ(door.sent(" Dictionary not available"), c.warned) << c.name;
    }
}

// Through the main loop: the check shortened the text under the cursor; the loop brings the cursor
// back into the text and redraws the editing screen (the fixture checks the text area).
TEST(SpellCheck, EditorTakesTheCursorBackIntoTheShorterText)
{
    SpellDoor door;
    door.fixture.set_text(repeated("fine ", 14) + "wrldwrld\nzz|zz\r\n");
    door.fixture.type({keys::ctrl('K'), "c", "ok\r", "s"});
    // The column it had before the check, on the last line left.
    EXPECT_EQ(door.fixture.marked_text(), "fi|ne" + repeated(" fine", 13) + " ok zzzz\r\n");
    EXPECT_EQ(door.row(2), " Title : Fixture subject   To : All");
    EXPECT_EQ(door.row(10), "");
}

TEST(SpellCheck, EditorAfterQuitting)
{
    SpellDoor door;
    door.fixture.set_text("fine recieve|\r\nteh end\r\n");
    door.fixture.type({keys::ctrl('K'), "c", "1\r", "\x1b", "\x1c"});
    EXPECT_EQ(door.fixture.marked_text(), "fine receive|\r\nteh end\r\n");
    EXPECT_EQ(door.row(2), " Title : Fixture subject   To : All");
    EXPECT_EQ(door.row(8), "");
}

// Each correction is a step of its own: undo takes back the last one, the cursor where it was
// when the check began; redo makes it again.
TEST(SpellCheck, UndoTakesBackOneCorrectionAtATime)
{
    SpellDoor door;
    door.fixture.set_text("fine recieve|\r\nteh end\r\n");
    const UndoRoundTrip trip =
        undo_round_trip(door.fixture, {keys::ctrl('K'), "c", "receive\r", "c", "the\r"});
    EXPECT_EQ(trip.edited, "fine receive|\r\nthe end\r\n");
    EXPECT_EQ(trip.undone, "fine receive|\r\nteh end\r\n");
    EXPECT_EQ(trip.redone, trip.edited);
}

TEST(InterpretCorrection, NumbersPickSuggestionsAndTextIsTheCorrection)
{
    PickList picks;
    picks.slot[0].word = "RECEIVE";
    picks.slot[1].word = "RELIEVE";
    struct Case {
        std::string input;
        CorrectionKind kind;
        std::string text;
    };
    const Case cases[] = {
        {"", CorrectionKind::none, ""},           {"1", CorrectionKind::text, "RECEIVE"},
        {"  2", CorrectionKind::text, "RELIEVE"}, {"2nd", CorrectionKind::text, "RELIEVE"},
        {"0", CorrectionKind::refused, ""},       {"3", CorrectionKind::refused, ""},
        {"99999999999", CorrectionKind::refused, ""}, {"00", CorrectionKind::text, "00"},
        {"-1", CorrectionKind::text, "-1"},       {"the", CorrectionKind::text, "the"},
    };
    for (const Case& c : cases) {
        const CorrectionInput result = interpret_correction(c.input, picks, 2);
        EXPECT_EQ(result.kind, c.kind) << c.input;
        EXPECT_EQ(result.text, c.text) << c.input;
    }
    EXPECT_EQ(interpret_correction("2", picks, 1).kind, CorrectionKind::refused); // not shown
}
} // namespace
