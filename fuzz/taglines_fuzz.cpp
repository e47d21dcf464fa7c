// The tagline file from any bytes: at most 500 entries that cover the text without gap, each
// ending in LF or a line break mark and showing at most 78 characters; every built tagline ends
// in LF and holds at most 78 characters per line.
//
// Input: the bytes before the first 0xFE (at most 80) are the addressee, the rest the file.
#include "door/commands/taglines.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check_built(std::string_view built)
{
    if (built.empty() || built.back() != '\n' || built.substr(0, 3) != "...")
        std::abort();
    // A line break mark (only a name can bring one) restarts the count as a LF does.
    size_t start = 0;
    for (size_t end; (end = built.find_first_of(std::string_view("\n\xff", 2), start)) !=
                     std::string_view::npos;
         start = end + 1) {
        const std::string_view line = built.substr(start, end - start);
        if (line.substr(0, line.find('\r')).size() > 78)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\xfe');
    const std::string_view to =
        split == std::string_view::npos ? "Ann Lee" : input.substr(0, std::min<size_t>(split, 80));
    const std::string_view file = split == std::string_view::npos ? input : input.substr(split + 1);

    const TaglineList list = parse_taglines(file);
    if (list.entries.empty() || list.entries.size() > static_cast<size_t>(max_taglines))
        std::abort();
    uint32_t expected_start = 0;
    for (size_t i = 0; i < list.entries.size(); ++i) {
        const TaglineEntry& entry = list.entries[i];
        if (entry.start != expected_start || entry.length == 0 ||
            entry.start + entry.length > list.text.size())
            std::abort();
        const char last = list.text[entry.start + entry.length - 1];
        if (last != '\n' && last != '\xff')
            std::abort();
        if (tagline_shown_text(list, i).size() > 78)
            std::abort();
        expected_start += entry.length;
        if (i < 20 || i + 1 == list.entries.size())
            check_built(build_tagline(std::string_view(list.text).substr(entry.start, entry.length), to));
    }
    if (expected_start != list.text.size())
        std::abort();
    return 0;
}
