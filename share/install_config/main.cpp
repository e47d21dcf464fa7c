// Install step: install_config <SCRIVLET.CFG to write> <external files directory>
// writes a SCRIVLET.CFG of the default settings whose external files directory is the installed
// share directory, so that a fresh installation finds its help screens, taglines and dictionary
// from any current directory (BBSes run the door in a node or temporary directory). A file that
// is already there is the sysop's and stays as it is. A directory longer than the record's 40
// characters cannot be written: the step then says what to set and writes nothing. A relative
// directory is taken from the current directory, where a relative prefix installs.
#include "common/config_record.h"
#include "common/file_io.h"

#include <climits>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t directory_field = 40;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: install_config <SCRIVLET.CFG to write> <external files directory>\n",
                   stderr);
        return 1;
    }
    const std::string path = argv[1];
    std::string directory = argv[2];
    // A relative prefix (make install PREFIX=bbs/door) installs under the current directory, as
    // this step runs: the door, started from a node directory, needs the whole path.
    if (!directory.empty() && directory.front() != '/') {
        std::vector<char> current(PATH_MAX + 1);
        if (::getcwd(current.data(), current.size()) == nullptr) {
            std::fprintf(stderr, "install_config: the current directory cannot be named\n");
            return 1;
        }
        directory = std::string(current.data()) + "/" + directory;
    }
    if (!directory.empty() && directory.back() != '/')
        directory += '/';
    if (file_exists(path)) {
        std::printf("-- Kept: %s (the configuration already there)\n", path.c_str());
        return 0;
    }
    if (directory.size() > directory_field) {
        std::printf("-- Not written: %s\n"
                    "   The share directory %s is longer than the %zu characters SCRIVLET.CFG holds.\n"
                    "   Copy (or link) it to a shorter path, then run scrivcfg in the program's\n"
                    "   directory and set the directory of external files to that path.\n",
                    path.c_str(), directory.c_str(), directory_field);
        return 0;
    }
    ConfigRecord record;
    record.external_dir = directory;
    const ConfigBytes bytes = encode_config(record);
    std::string error;
    if (!replace_file(path, std::string(bytes.begin(), bytes.end()), error)) {
        std::fprintf(stderr, "install_config: %s\n", error.c_str());
        return 1;
    }
    std::printf("-- Installing: %s (external files in %s)\n"
                "   The door writes callers' personal word lists there: let the user your BBS\n"
                "   runs doors as write it, for example: chown bbs %s\n",
                path.c_str(), directory.c_str(), directory.c_str());
    return 0;
}
