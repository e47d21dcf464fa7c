#include "spell/code_stream.h"
#include "spell/code_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::string pack(const std::vector<int>& codes)
{
    std::string bytes;
    CodeWriter writer(bytes);
    for (int code : codes)
        writer.write_code(code);
    writer.finish();
    return bytes;
}

std::vector<int> unpack(const std::string& bytes, int64_t first, int count)
{
    ByteReader input(bytes);
    CodeReader reader(input, 0);
    reader.seek_code(first);
    std::vector<int> codes;
    for (int i = 0; i < count; ++i)
        codes.push_back(reader.read_code());
    return codes;
}

TEST(CodeStream, PacksFourCodesIntoThreeBytesMostSignificantBitFirst)
{
    // Codes 63, 0, 63, 0 and then 1, 2 at offsets 0 and 6 of the fourth byte.
    EXPECT_EQ(pack({63, 0, 63, 0}), std::string("\xFC\x0F\xC0", 3));
    EXPECT_EQ(pack({1}), std::string("\x04", 1));        // offset 0, the low bits zero
    EXPECT_EQ(pack({1, 2}), std::string("\x04\x20", 2)); // runs from offset 6 into the next byte
    EXPECT_EQ(pack({1, 2, 3}), std::string("\x04\x20\xC0", 3)); // offset 4 into the next byte
    EXPECT_EQ(pack({0, 0, 0, 5}), std::string("\x00\x00\x05", 3)); // offset 2: the low six bits
}

TEST(CodeStream, ReadsBackFromEveryBitOffset)
{
    const std::vector<int> codes = {27, 28, 29, 1, 63, 0, 42, 17, 26, 30};
    const std::string bytes = pack(codes);
    for (int first = 0; first < static_cast<int>(codes.size()); ++first) {
        const int count = static_cast<int>(codes.size()) - first;
        EXPECT_EQ(unpack(bytes, first, count),
                  std::vector<int>(codes.begin() + first, codes.end()))
            << "from code " << first;
    }
}

TEST(CodeStream, NeverGivesACodeThatNeedsAByteBeyondTheEnd)
{
    // One code in one byte: a second code would need the next byte.
    EXPECT_EQ(unpack(pack({9}), 0, 3), (std::vector<int>{9, -1, -1}));
    // Two codes in two bytes: the third would need a third byte.
    EXPECT_EQ(unpack(pack({9, 10}), 0, 3), (std::vector<int>{9, 10, -1}));
    // Three codes leave six zero bits at offset 2: they read as one more code, then the end.
    EXPECT_EQ(unpack(pack({9, 10, 11}), 0, 5), (std::vector<int>{9, 10, 11, 0, -1}));
    // A position beyond the end gives nothing.
    EXPECT_EQ(unpack(pack({9, 10}), 40, 1), (std::vector<int>{-1}));
    EXPECT_EQ(unpack(pack({9, 10}), -1, 1), (std::vector<int>{-1}));
}

TEST(CodeTable, MapsCharactersBothWays)
{
    EXPECT_EQ(code_of_char('A'), 0);
    EXPECT_EQ(code_of_char('z'), 25);
    EXPECT_EQ(code_of_char('#'), 28);
    EXPECT_EQ(code_of_char('\''), 29);
    EXPECT_EQ(code_of_char('['), 26);
    // Codes 32 to 57 stand for "a" to "z", which encode as the letters' own codes.
    for (int code = 0; code < 64; ++code)
        if (code != end_of_record_code && (code < 32 || code > 57)) {
            EXPECT_EQ(code_of_char(char_of_code(code)), code) << code;
        }
    EXPECT_EQ(char_of_code(26), '[');
    EXPECT_EQ(char_of_code(30), '_');
}
} // namespace
