#include "door/startup/program_location.h"

#include <climits>
#include <unistd.h>
#include <vector>

namespace
{

std::string directory_part(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string running_executable()
{
    std::vector<char> path(PATH_MAX + 1);
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), PATH_MAX);
    if (length <= 0)
        return {};
    return std::string(path.data(), static_cast<size_t>(length));
}

} // namespace

std::string program_directory_from(const std::string& program_path,
                                   const std::string& executable_path)
{
    if (program_path.find('/') != std::string::npos)
        return directory_part(program_path);
    return directory_part(executable_path);
}

std::string program_directory(const std::string& program_path)
{
    return program_directory_from(program_path, running_executable());
}
