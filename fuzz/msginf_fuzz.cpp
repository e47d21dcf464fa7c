// MSGINF from any bytes: the header's fields never exceed 80 characters and never hold a line end,
// and as the screen shows them they hold no control byte, one shown byte for each of theirs.
#include "door/screen/screen.h"
#include "door/startup/msginf.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const MessageHeader header = parse_msginf(text);
    for (const std::string* field : {&header.from, &header.to, &header.subject, &header.area}) {
        if (field->size() > msginf_field_length || field->find('\n') != std::string::npos ||
            field->find('\0') != std::string::npos)
            std::abort();
        const std::string shown = shown_outside_text(*field);
        if (shown.size() != field->size())
            std::abort();
        for (char byte : shown)
            if (static_cast<uint8_t>(byte) < 32 || byte == 127)
                std::abort();
    }
    if (!header.header_present)
        std::abort();
    return 0;
}
