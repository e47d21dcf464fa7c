/*
 * Finds the tag files of a directory, draws one and returns its text for the end of a message.
 * choose_tag takes the list from list_tag_files, reads the start of the chosen file and passes it
 * through tag_text. A directory that cannot be opened or a file that cannot be read gives an empty
 * tag, so the save can go on without one.
 */
#include "door/save/tag_file.h"

#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace
{

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};
using Directory = std::unique_ptr<DIR, DirectoryCloser>;

bool is_tag_name(std::string_view name)
{
    constexpr std::string_view extension = ".tag";
    // ".tag" has nothing before its extension, and ".a.tag" is hidden; neither counts.
    if (name.size() <= extension.size() || name.front() == '.')
        return false;
    const std::string_view end = name.substr(name.size() - extension.size());
    for (size_t index = 0; index < extension.size(); ++index) {
        char character = end[index];
        if (character >= 'A' && character <= 'Z')
            character = static_cast<char>(character - 'A' + 'a');
        if (character != extension[index])
            return false;
    }
    return true;
}

bool is_regular_file(const std::string& path)
{
    struct stat info {
    };
    // stat follows links, so a link to a regular file is a candidate; a path that cannot be
    // examined is not.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

std::vector<std::string> list_tag_files(const std::string& external_dir)
{
    std::vector<std::string> paths;
    Directory directory(::opendir(external_dir.empty() ? "." : external_dir.c_str()));
    if (!directory)
        return paths;
    // The limit counts accepted files, not the entries read.
    while (paths.size() < tag_candidates) {
        const dirent* entry = ::readdir(directory.get());
        if (entry == nullptr)
            break;
        if (!is_tag_name(entry->d_name))
            continue;
        // No slash is added, so external_dir must end in one. Empty means the current directory,
        // as for opendir above.
        std::string path = external_dir + entry->d_name;
        if (is_regular_file(path))
            paths.push_back(std::move(path));
    }
    return paths;
}

std::string tag_text(std::string content)
{
    if (!content.empty() && content.back() == 26)
        content.pop_back();
    return content;
}

std::string choose_tag(const std::string& external_dir, const std::function<int()>& random,
                       const Sleeper& sleep)
{
    const std::vector<std::string> paths = list_tag_files(external_dir);
    if (paths.empty())
        return {};
    size_t choice = 0;
    // A single file needs no draw. The mask keeps even a negative number within 0 to 32767, so the
    // index stays in range: 32767 with 3 files gives 1.
    if (paths.size() > 1 && random)
        choice = static_cast<size_t>(random() & 0x7FFF) % paths.size();
    std::string content;
    if (!read_file(paths[choice], FileAccess::read_binary, sleep, content, tag_length_limit))
        return {};
    return tag_text(std::move(content));
}
