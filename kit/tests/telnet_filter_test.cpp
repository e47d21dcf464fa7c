/*
 * Checks that the telnet filter takes commands out of the input, keeps the reported window size
 * and escapes the output. One filter carries its state from read to read, so a command may be cut
 * anywhere.
 */
#include "kit/telnet_filter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::string_literals;

// Every way of cutting the input into two reads gives the same data.
std::string filter_split(const std::string& input, size_t cut, TelnetFilter& filter)
{
    std::string out;
    auto bytes = reinterpret_cast<const uint8_t*>(input.data());
    // Both reads append to the same out. With cut at 0 or at the full size, one of them is empty.
    filter.receive(bytes, static_cast<int>(cut), out);
    filter.receive(bytes + cut, static_cast<int>(input.size() - cut), out);
    return out;
}

TEST(TelnetFilter, CommandsRemovedAcrossEveryReadBoundary)
{
    struct Case {
        std::string input;
        std::string data;
    };
    // The s suffix keeps zero bytes inside a literal, where a plain one would end. Literals are
    // split after some hex escapes because a following letter such as b would be read as another
    // hex digit.
    const Case cases[] = {
        {"a\xff\xff"
         "b",
         "a\xff"
         "b"}, // IAC IAC is a data 255
        {"a\xff\xfb\x01"
         "b\xff\xfd\x03"
         "c",
         "abc"}, // WILL ECHO, DO SGA
        {"\xff\xfa\x1f\x00\x50\x00\x18\xff\xf0"
         "x"s,
         "x"}, // NAWS 80 x 24
        {"\xff\xfa\x18\x00VT\xff\xff"
         "100\xff\xf0y"s,
         "y"},                        // a doubled 255 inside SB
        {"\xff\xf1q\xff\xf9r", "qr"}, // NOP, GA
        {"one\r\ntwo\r" + std::string(1, '\0') + "three\rfour", "one\rtwo\rthree\rfour"},
        {"\n\r\n\n", "\n\r\n"}, // only the byte after CR goes
    };
    for (const auto& c : cases)
        for (size_t cut = 0; cut <= c.input.size(); ++cut) {
            // A new filter for each cut, so that no state left by one case reaches the next.
            TelnetFilter filter;
            EXPECT_EQ(filter_split(c.input, cut, filter), c.data) << "cut at " << cut;
        }
}

TEST(TelnetFilter, WindowSizeIsRecorded)
{
    TelnetFilter filter;
    std::string out;
    // Each size is two bytes, high byte first: 0x00 0x84 = 132 columns, 0x00 0x32 = 50 rows.
    std::string naws = "\xff\xfa\x1f\x00\x84\x00\x32\xff\xf0"s;
    filter.receive(reinterpret_cast<const uint8_t*>(naws.data()), static_cast<int>(naws.size()),
                   out);
    EXPECT_EQ(filter.window_columns(), 132);
    EXPECT_EQ(filter.window_rows(), 50);
    EXPECT_EQ(out, "");
}

TEST(TelnetFilter, OutputDoublesEveryIac)
{
    std::string out;
    std::string data = "a\xff"
                       "b\xff\xff";
    TelnetFilter::send(reinterpret_cast<const uint8_t*>(data.data()), static_cast<int>(data.size()),
                       out);
    EXPECT_EQ(out, "a\xff\xff"
                   "b\xff\xff\xff\xff");
}

} // namespace
