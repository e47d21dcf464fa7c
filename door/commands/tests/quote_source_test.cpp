#include "door/commands/quote_source.h"

#include "door/testing/door_fixture.h"
#include "door/testing/lifecycle_temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

QuoteSource split(std::string_view read, QuoteLimits limits = {})
{
    QuoteSource source;
    split_quote_source(source, read, limits);
    return source;
}

// Each listed line's bytes, from its start to the next one's; the last one up to and including
// its LF, zero byte or 255, but never the block's terminating zero.
std::vector<std::string> listed_lines(const QuoteSource& source)
{
    std::vector<std::string> lines;
    const size_t last = source.bytes.size() - 1;
    for (int line = 0; line < source.line_count(); ++line) {
        const size_t start = source.line_starts[static_cast<size_t>(line)];
        size_t end = std::min(source.bytes.find_first_of("\n\0\xFF"s, start) + 1, last);
        if (line + 1 < source.line_count())
            end = source.line_starts[static_cast<size_t>(line) + 1];
        lines.push_back(source.bytes.substr(start, end - start));
    }
    return lines;
}

TEST(QuoteSource, SplitsIntoLines)
{
    struct Case {
        std::string read;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"one\r\ntwo\r\n", {"one\r\n", "two\r\n"}},
        {"one\r\ntwo", {"one\r\n", "two\r\n"}},              // CR LF added to the last line
        {"one\ntwo\n", {"one\n", "two\n", "\r\n"}},          // a lone LF at the end: one more line
        {"", {"\r\n"}},                                      // empty: one empty line
        {"x", {"x\r\n"}},
        {"\r\n", {"\r\n"}},
        {"a\xFF" "b\r\n", {"a\xFF", "b\r\n"}},               // a line break mark ends a line
        {"ab\0cd\r\n"s, {"ab\0"s, "cd\r\n"}},                // so does a zero byte,
        {"ab\0\0cd\r\n"s, {"ab\0"s}},                        // and a zero at a line start ends the list
        {"ab\rx", {"ab\rx"}},                                // CR second to last: nothing added, and
                                                             // the line stops at the block's end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.read));
        const QuoteSource source = split(c.read);
        EXPECT_EQ(listed_lines(source), c.lines);
        EXPECT_EQ(source.bytes.back(), '\0');
    }
}

TEST(QuoteSource, LimitsOfTheBlockAndTheLineTable)
{
    // Ample memory: 41002 bytes and 500 lines.
    EXPECT_EQ(split(numbered_lines(600)).line_count(), 500);

    // The figures for 32000 bytes of free memory: 31998 bytes and (32000 - 2) / 82 lines.
    const QuoteLimits small{31998, 390};
    EXPECT_EQ(split(numbered_lines(400), small).line_count(), 390);

    // Bytes beyond 41002 - 3 are not read; the cut last line gets its CR LF.
    const std::string long_text(50000, 'a');
    const QuoteSource cut = split(long_text);
    EXPECT_EQ(cut.bytes.size(), 41002u);
    EXPECT_EQ(cut.bytes.substr(40997), "aa\r\n\0"s);
    EXPECT_EQ(cut.line_count(), 1);
}

TEST(QuoteSource, DisplayedLine)
{
    struct Case {
        std::string read;
        int line;
        std::string shown;
    };
    const std::string hundred(100, 'x');
    const std::vector<Case> cases = {
        {"Hello there\r\nsecond\r\n", 0, "Hello there"},
        {"Hello there\r\nsecond\r\n", 1, "second"},
        {hundred + "\r\n", 0, std::string(76, 'x')},
        {"a\tb\x1b" "c\x7f\x01" "d\r\n", 0, "a\xFA" "b\xFA" "c\x7f\x01" "d"}, // controls as 250, byte 1 kept
        {"ab\xFF" "cd\r\n", 0, "ab\xFA"},                // a line break mark shows as 250 and ends it
        {"ab\ncd\r\n", 0, "ab\xFA" "cd"},                // an LF does not end the display, a CR does
        {"ab\0cd\r\n"s, 0, "ab"},
        {"", 0, ""},
        {"one\r\n", 5, ""},                              // no such line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.read));
        EXPECT_EQ(displayed_quote_line(split(c.read), c.line), c.shown);
    }
}

TEST(QuoteSource, QuotedLine)
{
    struct Case {
        std::string read;
        int line;
        QuoteStyle style;
        std::string quoted;
    };
    const std::string hundred = std::string(50, 'a') + std::string(50, 'b');
    const auto message = QuoteStyle::message_text;
    const auto quotes = QuoteStyle::quote_file;
    // MSGTMP lines as they stand (-NOQUOTEMARK); the marks are the next test's.
    const std::vector<Case> cases = {
        {"Hello\r\nthere\r\n", 1, message, "there\r\n"},
        {"Hello\r\nthere\r\n", 1, quotes, " > there\r\n"},
        {hundred + "\r\n", 0, message, hundred.substr(0, 78) + "\r\n" + hundred.substr(78) + "\r\n"},
        {hundred + "\r\n", 0, quotes, " > " + hundred.substr(0, 75) + "\r\n"},
        {"one\ntwo\nthree\n", 0, message, "one\r\n"},              // MSGTMP stops at the LF
        {"one\ntwo\nthree\n", 0, quotes, " > one\ntwo\nthree\n\r\n"}, // QUOTES.TXT crosses it
        {"", 0, message, "\r\n"},
        {"", 0, quotes, " > \r\n"},
        {"a\xFF" "b\r\n", 0, message, "a\xFF" "b\r\n"},           // line break marks are copied
        {"ab\0cd\r\n"s, 0, message, "ab\r\n"},                     // a zero byte ends the copy
        {"ab\rx", 0, quotes, " > ab\r\n"},
        {"one\r\n", 3, quotes, " > \r\n"},                         // no such line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.read));
        EXPECT_EQ(quoted_line(split(c.read), c.line, c.style, ""), c.quoted);
    }
}

// A line from MSGTMP gets the marker unless it is blank or quoted already; whatever does not fit
// on a 78-character line goes on to the next, marked the same, so that no word is lost.
TEST(QuoteSource, QuoteMarkersOnMsgtmpLines)
{
    struct Case {
        std::string line;
        std::string marker;
        std::string quoted;
    };
    const std::string words79 = "Magicka splits the original text at eighty columns, so a line may "
                                "be this long.";
    const std::string words80 = "Magicka splits the original text at eighty columns, and lines may "
                                "be eighty long";
    const std::string spaceless(80, 'x');
    const std::vector<Case> cases = {
        {"Hello there", " > ", " > Hello there\r\n"},
        {"Hello there", " JC> ", " JC> Hello there\r\n"},
        {"", " > ", "\r\n"},                              // an empty line stays empty
        {"   ", " > ", "   \r\n"},                        // so does a blank one
        {std::string(79, '\t'), " > ", std::string(78, '\t') + "\r\n"}, // within the width
        {" JC> Already quoted", " > ", " JC> Already quoted\r\n"},
        {"> quoted", " MB> ", "> quoted\r\n"},
        {">> twice", " > ", ">> twice\r\n"},
        {"MB> no space in front", " > ", "MB> no space in front\r\n"},
        {"x -> y", " > ", " > x -> y\r\n"},            // an arrow is no marker
        {"a b > c", " > ", " > a b > c\r\n"},          // nor text before a ">"
        {"Further text > here", " > ", " > Further text > here\r\n"},
        {words79, " > ",
         " > Magicka splits the original text at eighty columns, so a line may be this\r\n"
         " > long.\r\n"},
        {words80, " JC> ",
         " JC> Magicka splits the original text at eighty columns, and lines may be\r\n"
         " JC> eighty long\r\n"},
        {words80, "",
         "Magicka splits the original text at eighty columns, and lines may be eighty\r\n"
         "long\r\n"},
        {" > " + words80, " JC> ",
         " > Magicka splits the original text at eighty columns, and lines may be eighty\r\n"
         " > long\r\n"},
        {spaceless, " > ", " > " + spaceless.substr(0, 75) + "\r\n > " + spaceless.substr(75) + "\r\n"},
        {std::string(30, '>') + " deep", " > ", std::string(30, '>') + " deep\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " / " + c.marker);
        const std::string quoted = quoted_line(split(c.line + "\r\n"), 0, QuoteStyle::message_text, c.marker);
        EXPECT_EQ(quoted, c.quoted);
        for (size_t start = 0, end; (end = quoted.find("\r\n", start)) != std::string::npos; start = end + 2)
            EXPECT_LE(end - start, 78u);
    }
}

TEST(QuoteSource, MarkerAndInitials)
{
    const std::pair<std::string, std::string> names[] = {
        {"Sysop", "S"},
        {"James Coyle", "JC"},
        {"mary ann smith", "MAS"},
        {"Jean Claude Van Damme", "JCD"},
        {"  Jo   Caller  ", "JC"},
        {"g00r00", "G"},
        {"#1 Fan", "1F"},
        {"- -", ""},
        {"", ""},
    };
    for (const auto& [name, initials] : names)
        EXPECT_EQ(author_initials(name), initials) << name;
    EXPECT_EQ(quote_marker(QuoteMarking::plain, "James Coyle"), " > ");
    EXPECT_EQ(quote_marker(QuoteMarking::initials, "James Coyle"), " JC> ");
    EXPECT_EQ(quote_marker(QuoteMarking::initials, ""), " > ") << "no author: the plain marker";
    EXPECT_EQ(quote_marker(QuoteMarking::none, "James Coyle"), "");
}

TEST(QuoteSource, PathAndStyleFollowSbbsnode)
{
    EXPECT_EQ(quote_source_path("/bbs/node1/", false), "/bbs/node1/MSGTMP");
    EXPECT_EQ(quote_source_path("/bbs/node1/", true), "/bbs/node1/QUOTES.TXT");
    EXPECT_EQ(quote_style(false), QuoteStyle::message_text);
    EXPECT_EQ(quote_style(true), QuoteStyle::quote_file);
}

TEST(QuoteSource, ReadsTheFileUntranslated)
{
    LifecycleTempDir node;
    node.write("quotes.txt", "first\r\nsecond\x1a\r\nthird");
    FileHandle file = open_shared(quote_source_path(node.path(), true), FileAccess::read_binary, {});
    ASSERT_TRUE(file.valid()) << "found under its lower-case name";
    QuoteSource source;
    ASSERT_TRUE(reserve_quote_source(source));
    read_quote_source(file, source);
    EXPECT_FALSE(file.valid()) << "closed once read";
    EXPECT_EQ(source.bytes, "first\r\nsecond\x1a\r\nthird\r\n\0"s) << "no Ctrl-Z end, no CR LF change";
    EXPECT_EQ(source.line_count(), 3);
}

// A run that saves UTF-8 or has a UTF-8 caller takes a UTF-8 text as UTF-8; CP437 that happens to
// hold bytes above 127, and any text in a CP437 run, is read as it stands.
TEST(QuoteSource, Utf8TextOfAUtf8RunIsDecoded)
{
    const struct {
        std::string file;
        QuoteText text;
        std::string bytes;
        uint32_t buffer_size = 41002;
    } cases[] = {
        {"Caf\xC3\xA9 \xE2\x80\x94 \xE2\x80\x9Cso\xE2\x80\x9D \xF0\x9F\x98\x80\r\n", QuoteText::utf8_when_so,
         "Caf\x82 -- \"so\" \r\n\0"s},
        {"Caf\xC3\xA9\r\n", QuoteText::cp437, "Caf\xC3\xA9\r\n\0"s},
        {"Caf\x82 \xC4\xC4\r\n", QuoteText::utf8_when_so, "Caf\x82 \xC4\xC4\r\n\0"s},
        {"plain\r\n", QuoteText::utf8_when_so, "plain\r\n\0"s},
        // A file longer than the block, cut inside its last character.
        {"ab\xC3\xA9\xC3\xA9", QuoteText::utf8_when_so, "ab\x82\r\n\0"s, 8},
    };
    for (const auto& c : cases) {
        LifecycleTempDir node;
        node.write("MSGTMP", c.file);
        FileHandle file = open_shared(quote_source_path(node.path(), false), FileAccess::read_binary, {});
        ASSERT_TRUE(file.valid());
        QuoteSource source;
        const QuoteLimits limits{c.buffer_size};
        ASSERT_TRUE(reserve_quote_source(source, limits));
        read_quote_source(file, source, c.text, limits);
        EXPECT_EQ(source.bytes, c.bytes) << c.file;
    }
}

} // namespace
