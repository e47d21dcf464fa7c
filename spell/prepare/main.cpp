// Build step of the word frequency list installed beside the dictionary (see share/CMakeLists.txt):
// prepare_frequency_list <source list> <output file>. Not installed.
#include "common/file_io.h"
#include "spell/frequency_source.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: prepare_frequency_list <source list> <output file>\n");
        return 1;
    }
    std::string source;
    if (!read_file(argv[1], FileAccess::read_binary, {}, source)) {
        std::fprintf(stderr, "prepare_frequency_list: cannot read %s\n", argv[1]);
        return 1;
    }
    const RankedList list = ranked_word_list(source);
    if (!list.ok) {
        std::fprintf(stderr, "prepare_frequency_list: %s: %s\n", argv[1], list.error.c_str());
        return 1;
    }
    std::string error;
    if (!replace_file(argv[2], list.text, error)) {
        std::fprintf(stderr, "prepare_frequency_list: cannot write %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    std::printf("prepare_frequency_list: %zu words ranked\n", list.words);
    return 0;
}
