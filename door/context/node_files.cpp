/*
 * Builds the path of a node file by finding the newest MSGINF and carrying its letter case over to
 * the name asked for. The case helpers look at ASCII letters only.
 */
#include "door/context/node_files.h"

#include "common/exact_file.h"
#include "common/file_io.h"

#include <strings.h>

namespace
{

bool has_upper_case(std::string_view name)
{
    for (char character : name) {
        if (character >= 'A' && character <= 'Z')
            return true;
    }
    return false;
}

std::string lower_case(std::string_view name)
{
    std::string lower(name);
    for (char& character : lower) {
        if (character >= 'A' && character <= 'Z')
            character = static_cast<char>(character - 'A' + 'a');
    }
    return lower;
}

std::string base_name(const std::string& path)
{
    return path.substr(directory_of(path).size());
}

} // namespace

std::string node_file_path(const std::string& node_dir, std::string_view name)
{
    // MSGINF is looked for where the door's own node files go: node_dir is a plain prefix.
    const std::string msginf = newest_matching_file(directory_of(node_dir + "MSGINF"),
                                                    base_name(node_dir + "MSGINF"));
    if (msginf.empty())
        return resolve_name(node_dir + std::string(name));
    // The name found is returned whole, since a mixed-case MsgInf could not be rebuilt by the rule
    // below.
    if (::strcasecmp(std::string(name).c_str(), "MSGINF") == 0)
        return msginf;
    // Only the base name is tested, so capitals in node_dir do not count; one capital in MSGINF's
    // name keeps the name as given.
    return node_dir + (has_upper_case(base_name(msginf)) ? std::string(name) : lower_case(name));
}
