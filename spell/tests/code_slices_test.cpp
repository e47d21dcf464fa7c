// The code stream read a slice at a time gives the codes that CodeReader gives, on either side of
// the slices' edges and at every length of the file's last three bytes, and end codes from the
// end of what the file holds on; a run of blocks longer than a slice is held whole.
#include "spell/code_slices.h"

#include "spell/code_stream.h"
#include "spell/code_table.h"
#include "spell/tests/test_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {
struct OpenFile {
    int fd;
    explicit OpenFile(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() { ::close(fd); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
};

std::string varied_bytes(std::size_t size)
{
    std::string bytes;
    uint32_t state = 99;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 16);
    }
    return bytes;
}

int slice_code(CodeSlices& slices, int64_t index)
{
    if (slices.block(index / 64, index / 64) == nullptr)
        return -2;
    return static_cast<int>(slices.window(index) >> 58);
}
} // namespace

TEST(CodeSlices, SameCodesAsTheReaderThenEndCodes)
{
    const ScratchDir dir;
    const int64_t slice = 48 * 1024; // the bytes of one slice
    for (const int64_t size : {int64_t{0}, int64_t{1}, int64_t{2}, int64_t{3}, int64_t{47}, int64_t{48},
                               int64_t{49}, slice - 1, slice, slice + 1, slice + 2, 2 * slice + 50}) {
        const std::string bytes = "HEAD" + varied_bytes(static_cast<std::size_t>(size));
        write_bytes(dir.file("stream"), bytes);
        const OpenFile file(dir.file("stream"));
        CodeSlices slices(file.fd, 4, size);
        ByteReader input(file.fd);
        CodeReader reader(input, 4);
        reader.seek_code(0);
        const int64_t codes = size / 3 * 4 + size % 3;
        for (int64_t index = 0; index < codes + 100; ++index) {
            const int expected = index < codes ? reader.read_code() : end_of_record_code;
            ASSERT_EQ(slice_code(slices, index), expected) << "size " << size << " code " << index;
        }
        EXPECT_EQ(slices.codes(), codes) << size;
        // Back to the start after the slices went past it.
        if (codes > 0) {
            EXPECT_EQ(slice_code(slices, 0), static_cast<unsigned char>(bytes[4]) >> 2) << size;
        }
    }
}

TEST(CodeSlices, AFileShorterThanItsSizeEndsWhereItsBytesEnd)
{
    const ScratchDir dir;
    write_bytes(dir.file("stream"), varied_bytes(500));
    const OpenFile file(dir.file("stream"));
    CodeSlices slices(file.fd, 0, 1000); // the size as it was when the file was looked at
    ByteReader input(file.fd);
    CodeReader reader(input, 0);
    reader.seek_code(0);
    for (int64_t index = 0; index < 666; ++index)
        ASSERT_EQ(slice_code(slices, index), reader.read_code()) << index;
    EXPECT_EQ(slices.codes(), 666);
    for (const int64_t index : {666, 667, 1000, 1332})
        EXPECT_EQ(slice_code(slices, index), end_of_record_code) << index;
}

// The blocks to keep are held with the one asked for where they fit in a slice; of a longer run
// only the blocks from the one asked for on, and codes_at() reads the start again.
TEST(CodeSlices, HoldsTheBlocksToKeepWithinOneSlice)
{
    const ScratchDir dir;
    const std::string bytes = varied_bytes(48 * 3000);
    write_bytes(dir.file("stream"), bytes);
    const OpenFile file(dir.file("stream"));
    CodeSlices slices(file.fd, 0, static_cast<int64_t>(bytes.size()));
    const auto first_code = [&](int64_t block) { return static_cast<unsigned char>(bytes[48 * block]) >> 2; };
    ASSERT_NE(slices.block(1000, 10), nullptr);
    EXPECT_EQ(slices.window(64 * 10) >> 58, first_code(10)); // still held
    ASSERT_NE(slices.block(2500, 10), nullptr); // more than a slice
    EXPECT_EQ(slices.window(64 * 2500 + 63) >> 58, static_cast<unsigned char>(bytes[48 * 2500 + 47]) & 0x3Fu);
    EXPECT_EQ(slices.codes_at(64 * 10) >> 58, first_code(10));
    EXPECT_EQ(slices.codes_at(64 * 2999 + 5) >> 58, slice_code(slices, 64 * 2999 + 5));
    ASSERT_NE(slices.block(5, 6), nullptr); // a block to keep after the one asked for is none
    EXPECT_EQ(slices.window(64 * 5) >> 58, first_code(5));
}
