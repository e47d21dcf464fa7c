#include "config/config_file.h"

#include <cerrno>
#include <cstring>

namespace {

// More than this is never needed: only the first 106 bytes of any size are read.
constexpr long read_limit = 4096;

LoadedConfig failure(const std::string& path, int error)
{
    LoadedConfig loaded;
    loaded.status = LoadStatus::failed;
    // A lock another program holds beyond the retries comes back as EAGAIN, whose system text
    // ("Resource temporarily unavailable") would tell the sysop nothing.
    loaded.error = resolve_name(path) + ": " +
                   (error == EAGAIN ? "in use by another program (locked)" : std::strerror(error));
    return loaded;
}

} // namespace

LoadedConfig load_config(const std::string& path, const Sleeper& sleep)
{
    LoadedConfig loaded;
    if (!file_exists(path))
        return loaded; // defaults
    FileHandle file = open_shared(path, FileAccess::read_binary, sleep);
    if (!file.valid())
        return failure(path, errno);
    std::string bytes;
    if (!file.read_all(bytes, read_limit))
        return failure(path, errno);
    file.close();
    const ConfigFileContents contents =
        read_config_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // An empty file holds no settings of any release (a write that never happened): it is
    // treated as no file rather than converted to a record of zeros.
    if (contents.form == ConfigFileForm::empty)
        return loaded;
    loaded.record = contents.record;
    if (contents.form == ConfigFileForm::current) {
        loaded.status = LoadStatus::read;
        return loaded;
    }
    loaded.status = LoadStatus::converted;
    if (!save_config(path, loaded.record, loaded.error))
        loaded.status = LoadStatus::failed;
    return loaded;
}

bool save_config(const std::string& path, const ConfigRecord& record, std::string& error)
{
    const ConfigBytes bytes = encode_config(record);
    return replace_file(path,
                        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        error);
}
