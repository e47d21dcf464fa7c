/*
 * Picks the directory the configuration is read from. It works out two candidates, one from how
 * the program was called and one from the path of its real file, and takes the first that holds
 * SCRIVLET.CFG. The real path is passed in rather than looked up during the choice, which so rests
 * on its arguments and the file system.
 */
#include "door/startup/program_location.h"

#include "common/file_io.h"

#include <algorithm>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

constexpr const char* config_name = "SCRIVLET.CFG";

std::string directory_part(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool is_executable_file(const std::string& path)
{
    struct stat info {};
    // A directory can pass the X_OK test too, so only a regular file counts.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::string invoked_directory(const std::string& program_path, const std::string& search_path)
{
    if (program_path.find('/') != std::string::npos)
        return directory_part(program_path);
    if (program_path.empty())
        return {};
    // PATH's entries in order; an empty one is the current directory.
    size_t start = 0;
    for (;;) {
        // For the last entry find gives npos, which min turns into the string's size: "/bin::/opt"
        // is tried as "/bin/", "./" and "/opt/".
        const size_t end = std::min(search_path.find(':', start), search_path.size());
        std::string directory = search_path.substr(start, end - start);
        if (directory.empty())
            directory = "./";
        else if (directory.back() != '/')
            directory += '/';
        if (is_executable_file(directory + program_path))
            return directory;
        if (end >= search_path.size())
            return {};
        start = end + 1;
    }
}

std::string running_executable()
{
    std::vector<char> path(PATH_MAX + 1);
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), PATH_MAX);
    if (length <= 0)
        return {};
    // readlink writes no ending NUL, so the length it returns sets the string's end.
    return std::string(path.data(), static_cast<size_t>(length));
}

std::string program_directory(const std::string& program_path, const std::string& search_path,
                              const std::string& executable_path)
{
    const std::string invoked = invoked_directory(program_path, search_path);
    const std::string real = directory_part(executable_path);
    for (const std::string* directory : {&invoked, &real}) {
        if (!directory->empty() && file_exists(*directory + config_name))
            return *directory;
    }
    return !invoked.empty() ? invoked : real;
}
