/*
 * Holds the configuration record to its layout of 106 bytes and checks how files of other lengths
 * are turned into it. Tests of the current form encode a record, look at raw offsets and decode it
 * again. Tests of older forms fill a zeroed buffer at that form's own offsets, convert it, and
 * often encode the result to see where the reserved bytes landed. The length picks the form: 82,
 * 88 and 106 bytes each have a layout, and the other lengths tested share one. The last tests go
 * through read_config_bytes, which also reports the form it found.
 */
#include "common/config_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The two-byte values have unlike halves, so a swapped byte order shows, and the reserved bytes
// all differ, so a shift by one place shows too.
ConfigRecord sample_record()
{
    ConfigRecord record;
    record.external_dir = "/bbs/scrivlet/";
    record.sysop_security = 0x1234;
    record.max_lines = -2;
    record.inactivity_timeout = 0xABCD;
    record.main_text_colour = 0x17;
    record.bold_menu_colour = 0x2E;
    record.normal_menu_colour = 0x3F;
    record.status_personality = 3;
    record.user_dictionaries = 0;
    record.swap_method = 2;
    for (size_t i = 0; i < record.reserved.size(); ++i)
        record.reserved[i] = static_cast<uint8_t>(0xA0 + i);
    return record;
}

// An older file of zeros with only its directory set. The size must be at least 7, the length of
// the directory, or the copy would run past the buffer; shorter files are tested by passing a
// smaller size with a larger buffer.
std::vector<uint8_t> old_file(size_t size)
{
    std::vector<uint8_t> bytes(size, 0);
    const std::string dir = "C:\\BBS\\";
    std::copy(dir.begin(), dir.end(), bytes.begin());
    return bytes;
}

// Copies the characters without a NUL: the text ends at whatever zero follows it in the buffer,
// and the caller must leave room for all of it.
void put(std::vector<uint8_t>& bytes, size_t offset, const std::string& text)
{
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<long>(offset));
}

} // namespace

TEST(ConfigRecord, EveryFieldAtItsOffset)
{
    const ConfigBytes bytes = encode_config(sample_record());
    const std::string dir(reinterpret_cast<const char*>(bytes.data()), 14);
    EXPECT_EQ(dir, "/bbs/scrivlet/");
    const struct {
        size_t offset;
        uint8_t value;
    } cases[] = {
        {14, 0x00}, {40, 0x00},                // NUL terminator and padding of the directory
        {41, 0x34}, {42, 0x12},                // sysop_security, little-endian
        {43, 0xFE}, {44, 0xFF},                // max_lines -2
        {45, 0xCD}, {46, 0xAB},                // inactivity_timeout
        {47, 0x17}, {48, 0x2E}, {49, 0x3F},    // the three colours
        {50, 3},    {51, 0},    {52, 2},       // personality, dictionaries, swap
        {53, 0xA0}, {105, 0xA0 + 52},          // reserved, first and last
    };
    for (const auto& c : cases)
        EXPECT_EQ(bytes[c.offset], c.value) << "offset " << c.offset;
}

TEST(ConfigRecord, RoundTripKeepsEveryField)
{
    const ConfigRecord record = sample_record();
    const ConfigBytes bytes = encode_config(record);
    EXPECT_EQ(decode_config(bytes.data(), bytes.size()), record);

    const ConfigRecord defaults;
    const ConfigBytes default_bytes = encode_config(defaults);
    EXPECT_EQ(decode_config(default_bytes.data(), default_bytes.size()), defaults);
    EXPECT_EQ(default_bytes[41], 90);
    // The low byte comes first: 1000 is 0x03E8, stored as 0xE8 and 0x03.
    EXPECT_EQ(default_bytes[43] | default_bytes[44] << 8, 1000);
    EXPECT_EQ(default_bytes[45] | default_bytes[46] << 8, 300);
}

TEST(ConfigRecord, DirectoryIsCutToFortyCharactersAndTerminated)
{
    ConfigRecord record;
    // Five characters too many: 40 fill bytes 0 to 39, and byte 40 must stay free for the NUL.
    record.external_dir = std::string(45, 'x');
    const ConfigBytes bytes = encode_config(record);
    EXPECT_EQ(bytes[39], 'x');
    EXPECT_EQ(bytes[40], 0);
    EXPECT_EQ(decode_config(bytes.data(), bytes.size()).external_dir, std::string(40, 'x'));

    // A file whose 41 directory bytes hold no NUL still gives at most 40 characters.
    ConfigBytes unterminated = bytes;
    // This overwrites the terminator. The next byte is the low half of the default sysop level,
    // 90, so a reader that went on looking for a NUL would take in bytes of other fields.
    unterminated[40] = 'y';
    EXPECT_EQ(decode_config(unterminated.data(), unterminated.size()).external_dir.size(), 40u);
}

TEST(ConfigRecord, ShortInputLeavesTheRestZeroAndLongInputIsCut)
{
    const ConfigBytes full = encode_config(sample_record());
    const ConfigRecord shorter = decode_config(full.data(), 44); // ends inside max_lines
    EXPECT_EQ(shorter.external_dir, "/bbs/scrivlet/");
    EXPECT_EQ(shorter.sysop_security, 0x1234);
    // Byte 43, the low half of -2, is the last one given; the missing high half counts as 0, so
    // the value is 0x00FE and not negative.
    EXPECT_EQ(shorter.max_lines, 0xFE);
    EXPECT_EQ(shorter.inactivity_timeout, 0);
    EXPECT_EQ(shorter.swap_method, 0);
    EXPECT_EQ(shorter.reserved, decltype(shorter.reserved){});

    std::vector<uint8_t> longer(full.begin(), full.end());
    longer.resize(300, 0x55);
    EXPECT_EQ(decode_config(longer.data(), longer.size()), sample_record());
    // No input at all decodes like a record of 106 zero bytes, not like a new record with its
    // defaults. Putting defaults in place is left to the conversion and to read_config_bytes.
    EXPECT_EQ(decode_config(nullptr, 0), decode_config(ConfigBytes{}.data(), 106));
}

// This form has no sysop level, inactivity time or colours, so these must come out as the
// defaults. It holds just 20 reserved bytes and then a text: the bytes move from 47 to 53, the
// text from 67 to 85, and the gap between them, 73 to 84, must be zero.
TEST(ConfigRecord, Converts88ByteRecord)
{
    std::vector<uint8_t> old = old_file(88);
    old[41] = 0x2C; old[42] = 0x01; // max_lines 300
    old[43] = 0;                    // user_dictionaries
    old[44] = 0x77;                 // not carried
    old[45] = 1;                    // swap_method
    for (size_t i = 0; i < 20; ++i)
        old[47 + i] = static_cast<uint8_t>(0x80 + i);
    put(old, 67, "NAME");

    const ConfigRecord record = convert_old_config(old.data(), old.size());
    EXPECT_EQ(record.external_dir, "C:\\BBS\\");
    EXPECT_EQ(record.max_lines, 300);
    EXPECT_EQ(record.user_dictionaries, 0);
    EXPECT_EQ(record.swap_method, 1);
    EXPECT_EQ(record.sysop_security, 90);
    EXPECT_EQ(record.inactivity_timeout, 300);
    EXPECT_EQ(record.main_text_colour, 15);
    EXPECT_EQ(record.bold_menu_colour, 30);
    EXPECT_EQ(record.normal_menu_colour, 31);
    EXPECT_EQ(record.status_personality, 0);

    const ConfigBytes bytes = encode_config(record);
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(bytes[53 + i], 0x80 + i) << "reserved " << 53 + i;
    for (size_t i = 73; i < 85; ++i)
        EXPECT_EQ(bytes[i], 0) << "reserved " << i;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 85)), "NAME");
}

// Here the two bytes after the directory are the inactivity time, not the line limit. The 16
// single bytes from 45 on become 16 little-endian words from 53 on, so the byte at 45 + i lands at
// 53 + 2 * i with its sign carried into the high half.
TEST(ConfigRecord, Converts82ByteRecordWideningSignedBytes)
{
    std::vector<uint8_t> old = old_file(82);
    old[41] = 0x58; old[42] = 0x02; // inactivity 600
    old[43] = 0;
    old[44] = 2;
    old[45] = 0x05;                 // widened to 0x0005
    old[46] = 0xFF;                 // widened to 0xFFFF
    old[60] = 0x80;                 // the 16th byte, widened to 0xFF80
    put(old, 61, std::string(21, 'Q')); // no NUL up to the end: only 20 are taken

    const ConfigRecord record = convert_old_config(old.data(), old.size());
    EXPECT_EQ(record.external_dir, "C:\\BBS\\");
    EXPECT_EQ(record.inactivity_timeout, 600);
    EXPECT_EQ(record.user_dictionaries, 0);
    EXPECT_EQ(record.swap_method, 2);
    EXPECT_EQ(record.sysop_security, 90);
    EXPECT_EQ(record.max_lines, 1000);
    EXPECT_EQ(record.main_text_colour, 15);
    EXPECT_EQ(record.status_personality, 0);

    const ConfigBytes bytes = encode_config(record);
    EXPECT_EQ(bytes[53], 0x05); EXPECT_EQ(bytes[54], 0x00);
    EXPECT_EQ(bytes[55], 0xFF); EXPECT_EQ(bytes[56], 0xFF);
    EXPECT_EQ(bytes[57], 0x00); EXPECT_EQ(bytes[58], 0x00);
    // The 16th byte has i = 15, so it lands at 53 + 30 = 83. 0x80 is -128 as a signed byte, which
    // is 0xFF80 as a word: low half 0x80, high half 0xFF.
    EXPECT_EQ(bytes[83], 0x80); EXPECT_EQ(bytes[84], 0xFF);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 85), 20),
              std::string(20, 'Q'));
    // The text field runs from 85 to 105. Taking all 21 characters would leave no room for the
    // NUL.
    EXPECT_EQ(bytes[105], 0); // terminated
}

// The sysop level is a single byte in this form, so each later field sits one byte lower than in
// the current record: the line limit at 42 instead of 43, the reserved bytes at 52 instead of 53.
TEST(ConfigRecord, ConvertsAnyOtherLength)
{
    std::vector<uint8_t> old = old_file(105);
    old[41] = 200;                  // 8-bit security
    old[42] = 0x58; old[43] = 0x02; // max_lines 600, above 500
    old[44] = 0x10; old[45] = 0x00; // inactivity 16
    old[46] = 0x07; old[47] = 0x1A; old[48] = 0x4F;
    old[49] = 1; old[50] = 0; old[51] = 1;
    for (size_t i = 0; i < 32; ++i)
        old[52 + i] = static_cast<uint8_t>(0xC0 + i);
    put(old, 84, "TAG");
    old[88] = 'Z'; // after the NUL: not carried

    const ConfigRecord record = convert_old_config(old.data(), old.size());
    EXPECT_EQ(record.external_dir, "C:\\BBS\\");
    EXPECT_EQ(record.sysop_security, 200);
    // 0x0258 is 600, and the conversion holds the limit to 500.
    EXPECT_EQ(record.max_lines, 500);
    EXPECT_EQ(record.inactivity_timeout, 16);
    EXPECT_EQ(record.main_text_colour, 0x07);
    EXPECT_EQ(record.bold_menu_colour, 0x1A);
    EXPECT_EQ(record.normal_menu_colour, 0x4F);
    EXPECT_EQ(record.status_personality, 1);
    EXPECT_EQ(record.user_dictionaries, 0);
    EXPECT_EQ(record.swap_method, 1);
    const ConfigBytes bytes = encode_config(record);
    for (size_t i = 0; i < 32; ++i)
        EXPECT_EQ(bytes[53 + i], 0xC0 + i);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 85)), "TAG");
    // Had the bytes after the NUL been carried along, the 'Z' at 88 would show up here, one place
    // higher.
    EXPECT_EQ(bytes[89], 0);

    // A longer file is read only to its 105th byte.
    std::vector<uint8_t> longer = old;
    // The first 105 bytes stay as they were, so an equal record shows that none of the 0x33
    // filling was used.
    longer.resize(400, 0x33);
    EXPECT_EQ(convert_old_config(longer.data(), longer.size()), record);
}

// A file too short for a field gives that field the default of a new record, and so does a value
// scrivcfg never writes: never black on black, never a limit of no lines.
TEST(ConfigRecord, FieldsAShortOrOddFileDoesNotHoldTakeTheDefaults)
{
    const std::vector<uint8_t> zeros = old_file(200);
    std::vector<uint8_t> odd = old_file(105);
    odd[41] = 70;
    // A limit that is present but below 1 becomes 500, while one the file is too short to hold
    // becomes 1000, the default. The 42 and 44 byte cases below differ in just this.
    odd[42] = 0xFF; odd[43] = 0xFF;                 // a line limit of -1
    // 0x2710 is 10000, which is replaced by the default of 300. A time of 0 is kept, as the case
    // of 200 zero bytes shows.
    odd[44] = 0x10; odd[45] = 0x27;                 // inactivity 10000
    // Equal halves would make text invisible, so the first and third colours give way to the
    // defaults. The second is readable and is kept; 0x1E is 30, which is also its default.
    odd[46] = 0x11; odd[47] = 0x1E; odd[48] = 0x77; // blue on blue, yellow on blue, grey on grey
    odd[49] = 9; odd[50] = 2; odd[51] = 3;
    const struct {
        const char* name;
        const uint8_t* bytes;
        size_t size;
        uint16_t level;
        int16_t lines;
        uint16_t inactivity;
        uint8_t bold_colour;
        uint8_t user_dictionaries;
    } cases[] = {
        {"1 byte", zeros.data(), 1, 90, 1000, 300, 30, 1},
        {"41 bytes", zeros.data(), 41, 90, 1000, 300, 30, 1},
        {"42 bytes", odd.data(), 42, 70, 1000, 300, 30, 1},
        {"44 bytes", odd.data(), 44, 70, 500, 300, 30, 1},
        {"200 zero bytes", zeros.data(), 200, 90, 500, 0, 30, 0},
        {"values scrivcfg never writes", odd.data(), 105, 70, 500, 300, 0x1E, 1},
    };
    const ConfigRecord defaults;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ConfigRecord record = read_config_bytes(c.bytes, c.size).record;
        // The one-byte file holds just the first letter of the directory; from 7 bytes on it is
        // complete.
        EXPECT_EQ(record.external_dir, c.size >= 7 ? "C:\\BBS\\" : "C");
        EXPECT_EQ(record.sysop_security, c.level);
        EXPECT_EQ(record.max_lines, c.lines);
        EXPECT_EQ(record.inactivity_timeout, c.inactivity);
        EXPECT_EQ(record.main_text_colour, defaults.main_text_colour);
        EXPECT_EQ(record.bold_menu_colour, c.bold_colour);
        EXPECT_EQ(record.normal_menu_colour, defaults.normal_menu_colour);
        EXPECT_EQ(record.status_personality, defaults.status_personality);
        EXPECT_EQ(record.user_dictionaries, c.user_dictionaries);
        EXPECT_EQ(record.swap_method, defaults.swap_method);
    }
}

// 106 bytes must be recognised as the current form before the layout for other lengths applies,
// which would read the sysop level as one byte and shift all that follows.
TEST(ConfigRecord, ConvertingTheCurrentSizeIsDecoding)
{
    const ConfigBytes bytes = encode_config(sample_record());
    EXPECT_EQ(convert_old_config(bytes.data(), bytes.size()), sample_record());
}

// What both programs make of a file: the old sizes never read as the current record (their
// line limit or inactivity time would be the sysop level), and never a level of 0.
TEST(ConfigRecord, FileBytesOfEveryLength)
{
    std::vector<uint8_t> old_88 = old_file(88);
    // Read as the current record, this 60 would become the sysop level. The expected level of 90
    // shows that it did not, and the checks after the loop show that it reached its own field.
    old_88[41] = 60; // max_lines 60, where the current record holds the sysop level
    std::vector<uint8_t> old_82 = old_file(82);
    old_82[41] = 60; // inactivity 60 seconds
    // 60 is not one of the lengths with a layout of its own, so byte 41 is the level.
    std::vector<uint8_t> old_other = old_file(60);
    old_other[41] = 75; // an 8-bit level
    const ConfigBytes current = encode_config(sample_record());
    ConfigRecord zero_level = sample_record();
    // A level of 0 is replaced by 90 even in a file of the current size, and the form is still
    // reported as current.
    zero_level.sysop_security = 0;
    const ConfigBytes current_zero = encode_config(zero_level);
    const struct {
        const char* name;
        const uint8_t* bytes;
        size_t size;
        ConfigFileForm form;
        uint16_t level;
    } cases[] = {
        {"empty", nullptr, 0, ConfigFileForm::empty, 90},
        {"one byte", old_88.data(), 1, ConfigFileForm::older, 90},
        {"41 bytes", old_88.data(), 41, ConfigFileForm::older, 90},
        {"60 bytes", old_other.data(), old_other.size(), ConfigFileForm::older, 75},
        {"82 bytes", old_82.data(), old_82.size(), ConfigFileForm::older, 90},
        {"88 bytes", old_88.data(), old_88.size(), ConfigFileForm::older, 90},
        {"106 bytes", current.data(), current.size(), ConfigFileForm::current, 0x1234},
        {"106 bytes, level 0", current_zero.data(), current_zero.size(), ConfigFileForm::current, 90},
    };
    for (const auto& c : cases) {
        const ConfigFileContents contents = read_config_bytes(c.bytes, c.size);
        EXPECT_EQ(contents.form, c.form) << c.name;
        EXPECT_EQ(contents.record.sysop_security, c.level) << c.name;
    }
    EXPECT_EQ(read_config_bytes(old_88.data(), 88).record.max_lines, 60);
    EXPECT_EQ(read_config_bytes(old_82.data(), 82).record.inactivity_timeout, 60);
    // An empty file gives the record a new one would have, unlike decode_config, which makes zeros
    // of no input.
    EXPECT_EQ(read_config_bytes(nullptr, 0).record, ConfigRecord{});
}
