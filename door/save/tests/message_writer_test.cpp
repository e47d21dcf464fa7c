/*
 * Checks how the edited text becomes the bytes of a message file, and how its Ctrl-A codes and tag
 * are worked out. In the text, a bare LF ends a word-wrapped line and CR LF a line the caller
 * ended; the options decide how the first kind, the colour codes and the characters are written.
 * The last line ends with CR LF, one more CR LF closes the message, and the tag comes after that.
 * The include reader is a function passed in, so those tests need no real files, while the tag
 * tests use a temporary directory.
 */
#include "door/save/ctrl_a.h"
#include "door/save/message_writer.h"
#include "door/save/tag_file.h"
#include "door/testing/lifecycle_temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace
{

// A soft return as written to the file: a space and byte 141, with no line feed.
const std::string soft = " \x8d";

struct WriterRow {
    const char* name;
    std::string text;
    bool sbbsnode_set;
    std::string expected; // without the closing CR LF
};

// The row's name stands for it in test listings (the bytes would make the names differ per run).
void PrintTo(const WriterRow& row, std::ostream* out) { *out << row.name; }

// Adds nothing of its own; the class ties the TEST_P below to the rows given to
// INSTANTIATE_TEST_SUITE_P.
class WriterRows : public testing::TestWithParam<WriterRow>
{
};

TEST_P(WriterRows, TranslatesTheTextStoreBytes)
{
    MessageWriterOptions options;
    options.sbbsnode_set = GetParam().sbbsnode_set;
    // The closing CR LF is added here once, so each row shows only what becomes of its own text.
    // No include reader and no tag are given.
    EXPECT_EQ(message_file_bytes(GetParam().text, options, {}, ""), GetParam().expected + "\r\n");
}

// In code_met_makes_next_soft_return_hard, R becomes the colour sequence and is remembered, so the
// line end after a is CR LF; that uses it up, and b ends with a soft return again. A hard return
// does not use it up. Byte 2 becomes a space and 0xFF disappears. Some literals are split because
// a following a to f would be read as part of the hex escape. The function at the end names each
// test after its row, so names must be unique.
INSTANTIATE_TEST_SUITE_P(
    ByteTable, WriterRows,
    testing::Values(
        WriterRow{"soft_returns", "line1\nline2\nline3\n", false,
                  "line1" + soft + "line2" + soft + "line3\r\n"},
        WriterRow{"hard_returns", "one\r\ntwo\r\n", false, "one\r\ntwo\r\n"},
        WriterRow{"empty_text", "\n", false, "\r\n"},
        WriterRow{"fixed_space_and_line_break_mark",
                  "a\x02"
                  "b\xff"
                  "c\n",
                  false, "a bc\r\n"},
        WriterRow{"lone_cr_kept", "a\rb\n", false, "a\rb\r\n"},
        WriterRow{"ctrl_a_raw_with_sbbsnode", "\x01Rred\nx\n", true, "\x01Rred" + soft + "x\r\n"},
        WriterRow{"ctrl_a_to_ansi", "\x01Rred\n", false, "\x1b[31mred\r\n"},
        WriterRow{"ctrl_a_lower_case", "\x01nplain\n", false, "\x1b[0mplain\r\n"},
        WriterRow{"ctrl_a_without_translation_kept", "\x01Zz\n", false, "\x01Zz\r\n"},
        WriterRow{"ctrl_a_pause_dropped", "a\x01,b\n", false, "ab\r\n"},
        // A translated code may have changed the caller's screen: the next soft return really
        // ends the line, and only that one.
        WriterRow{"code_met_makes_next_soft_return_hard", "\x01Ra\nb\nc\n", false,
                  "\x1b[31ma\r\nb" + soft + "c\r\n"},
        WriterRow{"hard_return_does_not_clear_code_met", "\x01Ra\r\nb\nc\n", false,
                  "\x1b[31ma\r\nb\r\nc\r\n"},
        WriterRow{"untranslated_code_also_counts", "\x01Za\nb\n", false, "\x01Za\r\nb\r\n"},
        WriterRow{"code_met_not_set_with_sbbsnode", "\x01Ra\nb\n", true, "\x01Ra" + soft + "b\r\n"},
        // A Ctrl-A typed at the end of a line never takes the line end as its code.
        WriterRow{"ctrl_a_before_hard_return", "a\x01\r\nb\n", true, "a\x01\r\nb\r\n"},
        WriterRow{"ctrl_a_before_soft_return", "a\x01\nb\n", false, "a\x01\r\nb\r\n"},
        WriterRow{"byte_141_unchanged",
                  "a\x8d"
                  "b\n",
                  false,
                  "a\x8d"
                  "b\r\n"}),
    [](const testing::TestParamInfo<WriterRow>& row) { return row.param.name; });

TEST(MessageWriter, TagFollowsTheClosingLineEnd)
{
    EXPECT_EQ(message_file_bytes("line1\nline2\nline3\n", {}, {}, "-- tag\r\n"),
              "line1" + soft + "line2" + soft + "line3\r\n\r\n-- tag\r\n");
    EXPECT_EQ(message_file_bytes("\n", {}, {}, ""), "\r\n\r\n") << "an empty text";
}

// -HARDCR: every word-wrapped line's end becomes CR LF; nothing else changes.
TEST(MessageWriter, LineEndSetting)
{
    struct Row {
        std::string text;
        std::string soft_carriage_return;
        std::string hard_return;
    };
    // The third row shows the difference best: after the code only the first line end is hard by
    // default, but with the setting both are. The last row has a 141 that is part of the text, and
    // the setting leaves it alone.
    const Row rows[] = {
        {"a\nb\nc\n", "a" + soft + "b" + soft + "c\r\n", "a\r\nb\r\nc\r\n"},
        {"one\r\ntwo\n", "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
        {"\x01Ra\nb\nc\n", "\x1b[31ma\r\nb" + soft + "c\r\n", "\x1b[31ma\r\nb\r\nc\r\n"},
        {"x\xffy\nz\n", "xy" + soft + "z\r\n", "xy\r\nz\r\n"},
        {"\n", "\r\n", "\r\n"},
        {"a\x8d\n", "a\x8d\r\n", "a\x8d\r\n"},
    };
    MessageWriterOptions hard;
    hard.soft_returns = SoftReturnForm::hard_return;
    for (const Row& row : rows) {
        EXPECT_EQ(message_file_bytes(row.text, {}, {}, ""), row.soft_carriage_return + "\r\n")
            << row.text;
        EXPECT_EQ(message_file_bytes(row.text, hard, {}, ""), row.hard_return + "\r\n") << row.text;
    }
}

// -SAVEUTF8: the characters go as UTF-8; soft returns, Ctrl-A codes and the other controls, and a
// letter 141 (ì, typed) are told apart as ever: the soft return's 141 stays a byte, the letter
// becomes its UTF-8 form.
TEST(MessageWriter, Utf8Form)
{
    MessageWriterOptions utf8;
    utf8.utf8 = true;
    utf8.sbbsnode_set = true;
    // Byte 0x82 becomes C3 A9, each 0xC4 becomes E2 94 80 and 0xE1 becomes C3 9F. The 0x8D after
    // cos is a letter and becomes C3 AC, while the one in the soft return is added by the writer
    // and stays a single byte. The colour code stays raw because sbbsnode_set is on.
    EXPECT_EQ(message_file_bytes("caf\x82 \xC4\xC4\ncos\x8D\r\n\x01R\xE1\x07\n", utf8, {}, ""),
              "caf\xC3\xA9 \xE2\x94\x80\xE2\x94\x80" + soft +
                  "cos\xC3\xAC\r\n\x01R\xC3\x9F\x07\r\n\r\n");
    utf8.soft_returns = SoftReturnForm::hard_return;
    EXPECT_EQ(message_file_bytes("\x94\n\x81\n", utf8, {}, ""), "\xC3\xB6\r\n\xC3\xBC\r\n\r\n");
}

// Makes a reader that answers from a map it owns, so it can outlive the argument. Names must match
// exactly; for an unknown one it returns false and leaves content alone.
IncludeReader files(std::map<std::string, std::string> contents)
{
    return [contents = std::move(contents)](const std::string& name, std::string& content) {
        const auto found = contents.find(name);
        if (found == contents.end())
            return false;
        content = found->second;
        return true;
    };
}

TEST(MessageWriter, IncludeLineInALocalRun)
{
    MessageWriterOptions local;
    local.local_mode = true;
    const IncludeReader reader = files({{"/tmp/NOTE.TXT", "note\r\n"}, {"b c", "BC"}});

    // The rest of the line goes, along with its line end; the line break before Bye comes from the
    // included file itself.
    EXPECT_EQ(message_file_bytes("Hi\r\n%/tmp/NOTE.TXT% rest\r\nBye\n", local, reader, ""),
              "Hi\r\nnote\r\nBye\r\n\r\n");
    EXPECT_EQ(message_file_bytes("x %/tmp/NOTE.TXT%\nnext\n", local, reader, ""),
              "x note\r\nnext\r\n\r\n")
        << "a \"%\" inside a line includes too; the soft return goes with the line";
    EXPECT_EQ(message_file_bytes("%/tmp/NOTE.TXT%\n%/tmp/NOTE.TXT%\n", local, reader, ""),
              "note\r\n%/tmp/NOTE.TXT%\r\n\r\n")
        << "only one include per save";
    // The failed name does not use up the one include allowed. In the second, byte 2 becomes a
    // space and 0xFF is skipped, which makes the name "b c". The content BC has no line end and
    // the rest of its line is dropped, so only the closing CR LF follows.
    EXPECT_EQ(message_file_bytes("%missing% and %b\x02\xff"
                                 "c%!\n",
                                 local, reader, ""),
              "%missing% and BC\r\n")
        << "a name not found is text; fixed spaces are spaces and line break marks not part of the "
           "name";
    EXPECT_EQ(message_file_bytes("50% off\n", local, reader, ""), "50% off\r\n\r\n");
    EXPECT_EQ(message_file_bytes("%%\n", local, reader, ""), "%%\r\n\r\n");

    MessageWriterOptions remote;
    EXPECT_EQ(message_file_bytes("%/tmp/NOTE.TXT%\n", remote, reader, ""),
              "%/tmp/NOTE.TXT%\r\n\r\n")
        << "no include for a remote caller";
}

TEST(CtrlA, TranslationTable)
{
    // Upper and lower case letters are both accepted, and a digit gives 40 plus itself, 4 becoming
    // 44. An empty string still counts as translated, so the code vanishes from the message.
    const std::pair<char, const char*> rows[] = {
        {'K', "\x1b[30m"}, {'r', "\x1b[31m"}, {'G', "\x1b[32m"}, {'y', "\x1b[33m"},
        {'B', "\x1b[34m"}, {'M', "\x1b[35m"}, {'C', "\x1b[36m"}, {'W', "\x1b[37m"},
        {'H', "\x1b[1m"},  {'I', "\x1b[5m"},  {'N', "\x1b[0m"},  {'0', "\x1b[40m"},
        {'4', "\x1b[44m"}, {'7', "\x1b[47m"}, {'L', "\x1b[2J"},  {'>', "\x1b[K"},
        {'<', "\b"},       {'[', "\r"},       {']', "\n"},       {'a', "\x01"},
        {',', ""},         {';', ""},         {'.', ""},         {'p', ""},
    };
    for (const auto& [code, expected] : rows) {
        std::string out;
        EXPECT_TRUE(ctrl_a_to_ansi(static_cast<uint8_t>(code), 7, 0, out)) << code;
        EXPECT_EQ(out, expected) << code;
    }
    std::string out;
    // False means no translation, which is how the writer comes to keep such a code as typed. The
    // digits end at 7.
    EXPECT_FALSE(ctrl_a_to_ansi('Z', 7, 0, out));
    EXPECT_FALSE(ctrl_a_to_ansi('8', 7, 0, out));
    EXPECT_TRUE(out.empty());
}

TEST(CtrlA, AttributeClockAndCursorCodes)
{
    auto text = [](uint8_t code, uint8_t attribute, std::time_t now) {
        std::string out;
        ctrl_a_to_ansi(code, attribute, now, out);
        return out;
    };
    // The reset is sent only if there is something to reset: for - the bright bit that sets 0x0F
    // apart from 0x07, for _ a background, as in 0x1F.
    EXPECT_EQ(text('-', 0x07, 0), "");
    EXPECT_EQ(text('-', 0x0F, 0), "\x1b[0m");
    EXPECT_EQ(text('_', 0x0F, 0), "");
    EXPECT_EQ(text('_', 0x1F, 0), "\x1b[0m") << "normal again, as the screen shows it";
    EXPECT_EQ(text(127, 7, 0), "\x1b[0C");
    // From 127 upwards the code moves the cursor right by its value less 127, so 200 gives 73.
    EXPECT_EQ(text(200, 7, 0), "\x1b[73C");

    std::tm when{};
    when.tm_year = 125;
    when.tm_mon = 11;
    when.tm_mday = 24;
    when.tm_hour = 15;
    when.tm_min = 7;
    // Lets mktime work out daylight saving itself, so the local hour comes back as 15, shown as 03
    // pm. Months count from 0, so 11 is shown as 12.
    when.tm_isdst = -1;
    const std::time_t now = std::mktime(&when);
    EXPECT_EQ(text('D', 7, now), "12/24/25");
    EXPECT_EQ(text('t', 7, now), "03:07 pm");
}

TEST(TagFile, FirstBytesWithoutFinalCtrlZ)
{
    EXPECT_EQ(tag_text("tag\x1a"), "tag");
    EXPECT_EQ(tag_text("a\x1a"
                       "b"),
              "a\x1a"
              "b");
    EXPECT_EQ(tag_text(""), "");

    LifecycleTempDir dir;
    dir.write("ONE.TAG", std::string(700, 't'));
    // Only the first 600 of the 700 bytes are taken. A directory that does not exist gives an
    // empty tag, not an error.
    EXPECT_EQ(choose_tag(dir.path(), [] { return 0; }, {}), std::string(600, 't'));
    EXPECT_EQ(choose_tag(dir.file("none/"), [] { return 0; }, {}), "");
}

TEST(TagFile, OnlyRegularVisibleTagFilesAreCandidates)
{
    LifecycleTempDir dir;
    dir.write("a.tag", "A");
    dir.write("B.Tag", "B");
    dir.write(".hidden.TAG", "H");
    dir.write("TAG", "T");
    dir.write("x.tags", "X");
    std::filesystem::create_directory(dir.file("dir.TAG"));
    std::vector<std::string> names;
    for (const std::string& path : list_tag_files(dir.path()))
        names.push_back(path.substr(dir.path().size()));
    // A directory is listed in no fixed order, so the names are sorted; capitals come before small
    // letters.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"B.Tag", "a.tag"}));

    // The random value picks among them: every candidate can be chosen.
    std::set<std::string> chosen;
    // Values 2 and 3 lie beyond the two candidates and must still pick one of them.
    for (int value = 0; value < 4; ++value)
        chosen.insert(choose_tag(dir.path(), [value] { return value; }, {}));
    EXPECT_EQ(chosen, (std::set<std::string>{"A", "B"}));
}

TEST(TagFile, AtMostTwentyCandidates)
{
    LifecycleTempDir dir;
    for (int index = 0; index < 25; ++index)
        dir.write("T" + std::to_string(index) + ".TAG", "x");
    // Which of the 25 files are listed is left open; only their number is fixed.
    EXPECT_EQ(list_tag_files(dir.path()).size(), tag_candidates);
}

} // namespace
