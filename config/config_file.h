#pragma once
// SCRIVLET.CFG as the configuration program reads and writes it: read through the shared open
// with its retries, an older record size converted and written back at once, the defaults when
// there is no file; written as a whole by a replacement, so that a door node starting meanwhile
// reads either the old record or the new one.

#include "common/config_record.h"
#include "common/file_io.h"

#include <string>

constexpr const char* config_file_name = "SCRIVLET.CFG";

enum class LoadStatus {
    read,      // a 106-byte record
    defaults,  // no file (or an empty one): the defaults, the file is written on exit
    converted, // an older size, converted and written back as 106 bytes
    failed,    // the file is there but could not be read, or the conversion not written back
};

struct LoadedConfig {
    ConfigRecord record;
    LoadStatus status = LoadStatus::defaults;
    std::string error; // failed: the file's name and the reason
};

LoadedConfig load_config(const std::string& path, const Sleeper& sleep);
// Writes the 106 bytes; false with the file's name and the reason in error.
bool save_config(const std::string& path, const ConfigRecord& record, std::string& error);
