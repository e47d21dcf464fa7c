// The help screens and the sample tagline file that a sysop installs. A help screen is shown on a
// cleared screen and followed by the door's "<< Press any key to continue >>" line, so it must fit
// 23 lines of at most 79 columns on a caller's 80 x 24 terminal without scrolling. The tagline
// file is read as raw bytes: every CR LF line must come out as one list entry.

#include "tests/e2e/harness/caller_terminal.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr char kCtrlZ = 26;
constexpr char kEsc = 27;

std::string share_path(const std::string& name)
{
    return std::string(SCRIV_SOURCE_DIR) + "/share/" + name;
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string help_name(int number)
{
    char name[16];
    std::snprintf(name, sizeof name, "SVHELP%02d.HLP", number);
    return name;
}

// The door kit shows a file up to its first Ctrl-Z (anything after it, such as a SAUCE record,
// is not shown).
std::string shown_part(const std::string& bytes)
{
    return bytes.substr(0, bytes.find(kCtrlZ));
}

std::string trim_right(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The visible text with the ANSI sequences taken out. Only colour changes (SGR) and the
// clear-screen sequence are allowed: a cursor movement would make the line count and the widths
// below meaningless. Returns false at any other escape.
bool strip_ansi(std::string_view bytes, std::string& text)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != kEsc) {
            text += bytes[i];
            continue;
        }
        if (i + 1 >= bytes.size() || bytes[i + 1] != '[')
            return false;
        size_t end = i + 2;
        while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) ||
                                      bytes[end] == ';'))
            ++end;
        if (end >= bytes.size())
            return false;
        std::string_view params = bytes.substr(i + 2, end - i - 2);
        if (bytes[end] != 'm' && !(bytes[end] == 'J' && params == "2"))
            return false;
        i = end;
    }
    return true;
}

// Lines ended by CR LF; the text after the last CR LF (normally nothing) is the final element.
std::vector<std::string> split_lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// Every LF belongs to a CR LF pair and every CR starts one.
bool crlf_line_ends(std::string_view bytes)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return false;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return false;
    }
    return true;
}

bool only_text_bytes(std::string_view bytes, bool allow_escape)
{
    for (char byte : bytes) {
        unsigned char code = static_cast<unsigned char>(byte);
        bool control = code < 32 && byte != '\r' && byte != '\n' && !(allow_escape && byte == kEsc);
        if (control || code == 127 || code == 255)
            return false;
    }
    return true;
}

TEST(HelpScreens, EachFitsTheCallersScreenBelowTheDoorsPrompt)
{
    for (int number = 1; number <= 12; ++number) {
        SCOPED_TRACE(help_name(number));
        std::string shown = shown_part(read_file(share_path(help_name(number))));
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(only_text_bytes(shown, true)) << "a tab or other control character";
        EXPECT_TRUE(crlf_line_ends(shown));
        std::string text;
        ASSERT_TRUE(strip_ansi(shown, text)) << "an escape sequence other than SGR or ESC[2J";
        std::vector<std::string> lines = split_lines(text);
        EXPECT_EQ(lines.back(), "") << "the last line must end with CR LF";
        lines.pop_back();
        ASSERT_FALSE(lines.empty());
        EXPECT_LE(lines.size(), 23u);
        EXPECT_NE(trim_right(lines.front()), "") << "the first line shows whether it scrolled";
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_LE(lines[i].size(), 79u) << "line " << i + 1;

        // As the door shows it: the cleared screen, the file, the prompt after it.
        CallerTerminal terminal(25, 80, false);
        terminal.feed("\x1b[2J\x1b[H");
        terminal.feed(shown);
        EXPECT_LE(terminal.cursor_row(), 24);
        EXPECT_EQ(terminal.cursor_column(), 1);
        terminal.feed("<< Press any key to continue >>");
        EXPECT_LE(terminal.cursor_row(), 24);
        std::vector<std::string> expected_rows;
        std::vector<std::string> rows;
        for (size_t i = 0; i < lines.size() && i < 24; ++i) {
            expected_rows.push_back(trim_right(lines[i]));
            rows.push_back(trim_right(terminal.row(static_cast<int>(i) + 1)));
        }
        EXPECT_EQ(rows, expected_rows) << "the screen scrolled or a line wrapped";
        std::string last_column;
        for (int row = 1; row <= 25; ++row)
            last_column += static_cast<char>(terminal.character_at(row, 80));
        EXPECT_EQ(last_column, std::string(25, ' ')) << "column 80 written";
    }
}

TEST(HelpScreens, ChartShowsEveryExtendedCharacterBesideItsCode)
{
    CallerTerminal terminal(25, 80, false);
    terminal.feed("\x1b[2J\x1b[H");
    terminal.feed(shown_part(read_file(share_path(help_name(1)))));
    std::string screen = terminal.screen_text();
    for (int code = 128; code <= 254; ++code)
        EXPECT_NE(screen.find(std::to_string(code) + ' ' + static_cast<char>(code)),
                  std::string::npos)
            << "code " << code;
    // 141 cannot be entered; besides its chart entry the screen says so.
    EXPECT_NE(screen.find("141", screen.find("141") + 3), std::string::npos);
}

// The placeholders of a tagline are exactly "@FN@" and "@LN@"; any other "@" would be copied
// unchanged, which in a sample file is a typing error.
bool placeholders_well_formed(std::string_view line)
{
    for (size_t at = line.find('@'); at != std::string_view::npos; at = line.find('@', at + 4)) {
        std::string_view word = line.substr(at, 4);
        if (word != "@FN@" && word != "@LN@")
            return false;
    }
    return true;
}

std::string fill_in_names(std::string line, const std::string& first, const std::string& last)
{
    for (size_t at; (at = line.find("@FN@")) != std::string::npos;)
        line.replace(at, 4, first);
    for (size_t at; (at = line.find("@LN@")) != std::string::npos;)
        line.replace(at, 4, last);
    return line;
}

TEST(TaglineFile, LoadsAsOneEntryPerLineThatFitsOneMessageLine)
{
    std::string bytes = read_file(share_path("SCRVTAGS.DAT"));
    // Read whole only when two bytes of the 41002-byte buffer stay free (the added LF and the
    // terminating zero).
    ASSERT_FALSE(bytes.empty());
    EXPECT_LE(bytes.size(), 41000u);
    EXPECT_TRUE(only_text_bytes(bytes, false)) << "a Ctrl-Z, tab or other control character";
    // A lone LF would join two taglines into one.
    EXPECT_TRUE(crlf_line_ends(bytes));
    std::vector<std::string> lines = split_lines(bytes);
    EXPECT_EQ(lines.back(), "") << "the last tagline must end with CR LF";
    lines.pop_back();
    EXPECT_GE(lines.size(), 40u);
    EXPECT_LE(lines.size(), 500u);

    int first_names = 0;
    int last_names = 0;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(line.empty()) << "an empty line is an empty entry";
        EXPECT_TRUE(placeholders_well_formed(line));
        first_names += line.find("@FN@") != std::string::npos;
        last_names += line.find("@LN@") != std::string::npos;
        // Over 78 characters the list splits a line into two entries; with the "..." prefix and a
        // long name filled in, the appended tagline still stays one line of the message.
        EXPECT_LE(line.size(), 78u);
        EXPECT_LE(("..." + fill_in_names(line, "Maximilian", "Featherstonehaugh")).size(), 78u);
    }
    EXPECT_GT(first_names, 0);
    EXPECT_GT(last_names, 0);
}

} // namespace
