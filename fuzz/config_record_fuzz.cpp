// Any bytes as SCRIVLET.CFG: decoding and converting never read out of bounds, and the record a
// conversion gives survives a write and a read unchanged. What both programs take from a file is
// the conversion for every length but 106, never a level of 0.
#include "common/config_record.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ConfigRecord decoded = decode_config(data, size);
    const ConfigRecord converted = convert_old_config(data, size);
    for (const ConfigRecord& record : {decoded, converted}) {
        if (record.external_dir.size() > 40)
            std::abort();
        const ConfigBytes bytes = encode_config(record);
        if (bytes[40] != 0)
            std::abort();
        const ConfigRecord again = decode_config(bytes.data(), bytes.size());
        // The directory ends at its first NUL; every other field comes back as it was.
        ConfigRecord expected = record;
        expected.external_dir = expected.external_dir.substr(0, expected.external_dir.find('\0'));
        if (!(again == expected) || encode_config(again) != bytes)
            std::abort();
    }
    if (size == config_record_size && !(decoded == converted))
        std::abort();
    const ConfigFileContents contents = read_config_bytes(data, size);
    if (contents.record.sysop_security == 0)
        std::abort();
    ConfigRecord unleveled = contents.record;
    unleveled.sysop_security = size == 0 ? ConfigRecord{}.sysop_security : converted.sysop_security;
    const ConfigRecord expected_record = size == 0 ? ConfigRecord{} : converted;
    if (!(unleveled == expected_record))
        std::abort();
    return 0;
}
