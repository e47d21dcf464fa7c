#include "common/config_record.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t dir_field_size = 41;
constexpr size_t dir_max_length = 40;
constexpr size_t reserved_offset = 53;
constexpr size_t reserved_text_offset = 85; // the old releases' name text, NUL-terminated
constexpr size_t reserved_text_max = 20;
constexpr int16_t max_lines_limit = 500;
// The largest values scrivcfg accepts.
constexpr uint16_t max_inactivity_timeout = 9999;
constexpr uint8_t max_status_personality = 3;
constexpr uint8_t max_swap_method = 2;

// The record padded with zero bytes: a short input reads as zero fields, a long one is cut.
ConfigBytes padded(const uint8_t* bytes, size_t size, size_t used = config_record_size)
{
    ConfigBytes out{};
    if (bytes != nullptr)
        std::memcpy(out.data(), bytes, std::min({size, used, out.size()}));
    return out;
}

uint16_t get_u16(const ConfigBytes& bytes, size_t offset)
{
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

void put_u16(ConfigBytes& bytes, size_t offset, uint16_t value)
{
    bytes[offset] = static_cast<uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

std::string get_text(const ConfigBytes& bytes, size_t offset, size_t max_length)
{
    std::string text;
    for (size_t i = 0; i < max_length && bytes[offset + i] != 0; ++i)
        text += static_cast<char>(bytes[offset + i]);
    return text;
}

ConfigRecord record_of(const ConfigBytes& bytes)
{
    ConfigRecord record;
    record.external_dir = get_text(bytes, 0, dir_max_length);
    record.sysop_security = get_u16(bytes, 41);
    record.max_lines = static_cast<int16_t>(get_u16(bytes, 43));
    record.inactivity_timeout = get_u16(bytes, 45);
    record.main_text_colour = bytes[47];
    record.bold_menu_colour = bytes[48];
    record.normal_menu_colour = bytes[49];
    record.status_personality = bytes[50];
    record.user_dictionaries = bytes[51];
    record.swap_method = bytes[52];
    std::copy_n(bytes.begin() + reserved_offset, record.reserved.size(), record.reserved.begin());
    return record;
}

// Copies the bytes at from up to the first NUL (at most 20) to reserved offset 85; the reserved
// bytes after them stay zero, which terminates the text.
void copy_reserved_text(const ConfigBytes& old, size_t from, ConfigRecord& record)
{
    const size_t to = reserved_text_offset - reserved_offset;
    for (size_t i = 0; i < reserved_text_max && old[from + i] != 0; ++i)
        record.reserved[to + i] = old[from + i];
}

// 88 bytes: directory, line limit, dictionary switch, swap method; the rest becomes defaults.
ConfigRecord convert_88(const ConfigBytes& old)
{
    ConfigRecord record;
    record.external_dir = get_text(old, 0, dir_max_length);
    record.max_lines = static_cast<int16_t>(get_u16(old, 41));
    record.user_dictionaries = old[43];
    record.swap_method = old[45];
    std::copy_n(old.begin() + 47, 20, record.reserved.begin());
    copy_reserved_text(old, 67, record);
    return record;
}

// 82 bytes: directory, inactivity time, dictionary switch, swap method; 16 old bytes become 16
// little-endian words, each byte sign-extended as the old release's signed char.
ConfigRecord convert_82(const ConfigBytes& old)
{
    ConfigRecord record;
    record.external_dir = get_text(old, 0, dir_max_length);
    record.inactivity_timeout = get_u16(old, 41);
    record.user_dictionaries = old[43];
    record.swap_method = old[44];
    for (size_t i = 0; i < 16; ++i) {
        const auto word = static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(old[45 + i])));
        record.reserved[2 * i] = static_cast<uint8_t>(word & 0xFF);
        record.reserved[2 * i + 1] = static_cast<uint8_t>(word >> 8);
    }
    copy_reserved_text(old, 61, record);
    return record;
}

// A colour the text would be invisible in: the foreground the background's colour.
bool invisible(uint8_t attribute)
{
    return (attribute & 0x0F) == ((attribute >> 4) & 0x07);
}

// Any other length: the first 105 bytes, every field one byte earlier than now and the security
// level 8 bits wide. A field the file is too short to hold keeps the default of a new record, and
// so does a value scrivcfg would never have written (a line limit below 1 is the largest one,
// as the door takes it): a file cut short, or one of an unknown release, must not give black
// text on black or no lines at all.
ConfigRecord convert_other(const ConfigBytes& old, size_t size)
{
    const auto held = [size](size_t offset, size_t width) { return size >= offset + width; };
    ConfigRecord record;
    record.external_dir = get_text(old, 0, dir_max_length);
    if (held(41, 1))
        record.sysop_security = old[41];
    if (held(42, 2)) {
        const auto lines = static_cast<int16_t>(get_u16(old, 42));
        record.max_lines = lines < 1 ? max_lines_limit : std::min(lines, max_lines_limit);
    }
    if (held(44, 2) && get_u16(old, 44) <= max_inactivity_timeout)
        record.inactivity_timeout = get_u16(old, 44);
    uint8_t* const colours[] = {&record.main_text_colour, &record.bold_menu_colour,
                                &record.normal_menu_colour};
    for (size_t i = 0; i < 3; ++i) {
        if (held(46 + i, 1) && !invisible(old[46 + i]))
            *colours[i] = old[46 + i];
    }
    if (held(49, 1) && old[49] <= max_status_personality)
        record.status_personality = old[49];
    if (held(50, 1) && old[50] <= 1)
        record.user_dictionaries = old[50];
    if (held(51, 1) && old[51] <= max_swap_method)
        record.swap_method = old[51];
    // Reserved bytes the file does not reach are zero, as in a new record.
    std::copy_n(old.begin() + 52, 32, record.reserved.begin());
    copy_reserved_text(old, 84, record);
    return record;
}

} // namespace

ConfigRecord decode_config(const uint8_t* bytes, size_t size)
{
    return record_of(padded(bytes, size));
}

ConfigBytes encode_config(const ConfigRecord& record)
{
    ConfigBytes bytes{};
    const size_t length = std::min(record.external_dir.size(), dir_max_length);
    std::memcpy(bytes.data(), record.external_dir.data(), length);
    static_assert(dir_max_length < dir_field_size); // room for the NUL
    put_u16(bytes, 41, record.sysop_security);
    put_u16(bytes, 43, static_cast<uint16_t>(record.max_lines));
    put_u16(bytes, 45, record.inactivity_timeout);
    bytes[47] = record.main_text_colour;
    bytes[48] = record.bold_menu_colour;
    bytes[49] = record.normal_menu_colour;
    bytes[50] = record.status_personality;
    bytes[51] = record.user_dictionaries;
    bytes[52] = record.swap_method;
    std::copy(record.reserved.begin(), record.reserved.end(), bytes.begin() + reserved_offset);
    return bytes;
}

ConfigRecord convert_old_config(const uint8_t* bytes, size_t size)
{
    if (size == config_record_size)
        return decode_config(bytes, size);
    if (size == 88)
        return convert_88(padded(bytes, size));
    if (size == 82)
        return convert_82(padded(bytes, size));
    return convert_other(padded(bytes, size, config_record_size - 1), size);
}

uint16_t usable_sysop_security(uint16_t stored)
{
    return stored != 0 ? stored : ConfigRecord{}.sysop_security;
}

ConfigFileContents read_config_bytes(const uint8_t* bytes, size_t size)
{
    ConfigFileContents contents;
    if (size == 0)
        return contents;
    contents.form = size == config_record_size ? ConfigFileForm::current : ConfigFileForm::older;
    contents.record = convert_old_config(bytes, size);
    contents.record.sysop_security = usable_sysop_security(contents.record.sysop_security);
    return contents;
}
