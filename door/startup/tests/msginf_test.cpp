/*
 * Checks how the lines of a node's MSGINF become a MessageHeader. parse_msginf works on text and
 * is tested for field order, short and overlong lines and the private mark; without_number_suffix
 * is tested alone; read_msginf then adds finding the file and its line ends. The fields go by line
 * position, so a line that is cut or empty must still use up its place.
 */
#include "door/startup/msginf.h"

#include "door/testing/lifecycle_temp_dir.h"

#include <gtest/gtest.h>

namespace
{

TEST(Msginf, SixLinesGiveTheHeader)
{
    // The fourth line is passed over on the way to the area. "All #12" loses its number, and the
    // area Netmail makes the message private although the last line says NO.
    const MessageHeader header = parse_msginf("Sysop\nAll #12\nRe: hello\n1\nNetmail\nNO\n");
    EXPECT_EQ(header.from, "Sysop");
    EXPECT_EQ(header.to, "All");
    EXPECT_EQ(header.subject, "Re: hello");
    EXPECT_EQ(header.area, "Netmail");
    EXPECT_TRUE(header.private_message);
    EXPECT_TRUE(header.header_present);
}

TEST(Msginf, ShortFileLeavesTheRestEmpty)
{
    const MessageHeader header = parse_msginf("Jo\nAl\nHi\n");
    EXPECT_EQ(header.subject, "Hi");
    EXPECT_EQ(header.area, "");
    EXPECT_FALSE(header.private_message);

    const MessageHeader cut = parse_msginf("Jo\nAl");
    EXPECT_EQ(cut.to, "Al") << "the end of the file ends the field being read";
    EXPECT_EQ(cut.subject, "");

    // An empty text still counts as a header that is present, with empty fields; the "N/A" values
    // belong to a file that was not found.
    const MessageHeader empty = parse_msginf("");
    EXPECT_EQ(empty.from, "");
    EXPECT_TRUE(empty.header_present);
}

TEST(Msginf, LongLineIsCutAndTheNextFieldDoesNotShift)
{
    const std::string from(100, 'f');
    const MessageHeader header = parse_msginf(from + "\nAll\nSubject\n1\nGeneral\nNO\n");
    EXPECT_EQ(header.from, std::string(80, 'f'));
    EXPECT_EQ(header.to, "All");
    EXPECT_EQ(header.area, "General");

    // At exactly 80 characters the line feed comes just after the limit. It must end the first
    // field and not be read as an empty second one, or "All" would land in the subject.
    const MessageHeader exact = parse_msginf(std::string(80, 's') + "\nAll\n");
    EXPECT_EQ(exact.from.size(), 80u);
    EXPECT_EQ(exact.to, "All");
}

struct PrivateRow {
    const char* area;
    const char* flag;
    bool expected;
};

TEST(Msginf, PrivateAreasAndFlag)
{
    // Either the area or the flag is enough. Both are compared whole and in any letter case, so a
    // trailing blank, as in "Netmail " or "YES ", makes no match.
    const PrivateRow rows[] = {
        {"Electronic Mail", "NO", true}, {"NETMAIL", "NO", true},  {"private messages", "", true},
        {"General", "yes", true},        {"General", "NO", false}, {"Netmail ", "NO", false},
        {"General", "YES ", false},
    };
    for (const PrivateRow& row : rows) {
        const std::string text = std::string("a\nb\nc\n1\n") + row.area + "\n" + row.flag + "\n";
        EXPECT_EQ(parse_msginf(text).private_message, row.expected) << row.area << "/" << row.flag;
    }
}

TEST(Msginf, NumberSuffixOfTheAddressee)
{
    // The blank, the # and the letters or digits up to the end go, and a bare # counts too. A dash
    // or a further word after the # keeps the text whole, and "#12" stays because no name stands
    // before it.
    const std::pair<const char*, const char*> rows[] = {
        {"Sysop #1", "Sysop"},        {"Jo #a-b", "Jo #a-b"},
        {"Jo Caller #", "Jo Caller"}, {"#12", "#12"},
        {"Jo #1 x", "Jo #1 x"},       {"Jo ", "Jo "},
        {"A B #x9", "A B"},           {"", ""},
    };
    for (const auto& [to, expected] : rows)
        EXPECT_EQ(without_number_suffix(to), expected) << to;
}

TEST(Msginf, FileWithCrLfOrLfOnlyLines)
{
    LifecycleTempDir node;
    node.write("MSGINF", "Sysop\r\nAll #12\r\nRe: hello\r\n1\r\nGeneral\r\nNO\r\n\x1ajunk");
    const MessageHeader dos = read_msginf(node.path(), {});
    EXPECT_TRUE(dos.header_present);
    EXPECT_EQ(dos.to, "All");
    EXPECT_EQ(dos.area, "General");

    LifecycleTempDir lower;
    // The lower-case name must be found as well as MSGINF.
    lower.write("msginf", "Jo\nSysop\nHi\n2\nPrivate Messages\nNO\n");
    const MessageHeader unix_lines = read_msginf(lower.path(), {});
    EXPECT_EQ(unix_lines.from, "Jo");
    EXPECT_EQ(unix_lines.subject, "Hi");
    EXPECT_TRUE(unix_lines.private_message);
}

TEST(Msginf, MissingFileKeepsNotAvailable)
{
    const MessageHeader header = read_msginf("/nonexistent-directory/", {});
    EXPECT_FALSE(header.header_present);
    EXPECT_EQ(header.from, "N/A");
    EXPECT_EQ(header.area, "N/A");
    EXPECT_FALSE(header.private_message);
}

} // namespace
