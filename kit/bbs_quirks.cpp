#include "kit/bbs_quirks.h"

#include "kit/text_values.h"

#include <cctype>

namespace {

struct QuirkEntry {
    std::string_view software;
    unsigned quirks;
};

constexpr QuirkEntry quirk_table[] = {
    // WWIV 5 writes the caller's time left on DOOR32.SYS line 9 in seconds (48 minutes as 2880);
    // read as minutes it would be clamped to the day and written back as 1439.
    {"WWIV", bbs_quirk_door32_seconds_left},
};

bool names(std::string_view software, std::string_view name)
{
    software = trim(software);
    if (software.size() < name.size() || !equals_ignoring_case(software.substr(0, name.size()), name))
        return false;
    return software.size() == name.size() ||
           !std::isalnum(static_cast<unsigned char>(software[name.size()]));
}

} // namespace

unsigned bbs_quirks(std::string_view software)
{
    unsigned quirks = bbs_quirk_none;
    for (const QuirkEntry& entry : quirk_table) {
        if (names(software, entry.software))
            quirks |= entry.quirks;
    }
    return quirks;
}
