#pragma once
// SCRIVLET.CFG: one 106-byte little-endian record, no header, no checksum. scrivcfg writes it in
// its current directory; the door reads it from its program directory.
//
//   0  41  external_dir        NUL-terminated text, at most 40 characters
//  41   2  sysop_security      unsigned
//  43   2  max_lines           signed
//  45   2  inactivity_timeout  unsigned
//  47   1  main_text_colour    PC attribute (background * 16 + foreground)
//  48   1  bold_menu_colour
//  49   1  normal_menu_colour
//  50   1  status_personality  0 default, 1 PC-Board, 2 RemoteAccess, 3 WildCat
//  51   1  user_dictionaries   1 yes, 0 no
//  52   1  swap_method         0 EMS, 1 disk, 2 none
//  53  53  reserved            carried unchanged

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int config_record_size = 106;

struct ConfigRecord {
    std::string external_dir; // at most 40 characters
    uint16_t sysop_security = 90;
    int16_t max_lines = 1000;
    uint16_t inactivity_timeout = 300;
    uint8_t main_text_colour = 15;
    uint8_t bold_menu_colour = 30;
    uint8_t normal_menu_colour = 31;
    uint8_t status_personality = 0;
    uint8_t user_dictionaries = 1;
    uint8_t swap_method = 0;
    std::array<uint8_t, 53> reserved{};

    bool operator==(const ConfigRecord&) const = default;
};

using ConfigBytes = std::array<uint8_t, config_record_size>;

// Decodes 106 bytes (a shorter input leaves the rest zero, as the door reads it; a longer one is
// read to byte 105). The directory is the text up to the first NUL, at most 40 characters.
ConfigRecord decode_config(const uint8_t* bytes, size_t size);
// Encodes exactly 106 bytes: the directory (cut to 40 characters) NUL-padded, reserved carried.
ConfigBytes encode_config(const ConfigRecord& record);
// Converts a file of an older size (88, 82 or any other length but 106) to the current record.
// A 106-byte input is simply decoded. Of any other length, the fields a short file does not hold,
// and values scrivcfg never writes, take the defaults of a new record.
ConfigRecord convert_old_config(const uint8_t* bytes, size_t size);

// What a SCRIVLET.CFG of some length holds, as both the door and scrivcfg take it.
enum class ConfigFileForm {
    current, // 106 bytes, decoded as they stand
    older,   // another length, converted (scrivcfg writes the conversion back; the door does not)
    empty,   // no bytes at all: no settings of any release, so the defaults
};
struct ConfigFileContents {
    ConfigRecord record;
    ConfigFileForm form = ConfigFileForm::empty;
};
// The file's bytes as a record: 106 bytes decoded, any other length converted, never an older
// record's fields read as the current ones. The sysop level runs from 1: a level of 0 (a damaged
// record, or a short file converted) is the default 90, never a level every caller reaches.
ConfigFileContents read_config_bytes(const uint8_t* bytes, size_t size);
// The sysop level a stored one stands for: 0 is the default 90.
uint16_t usable_sysop_security(uint16_t stored);
