// Build step of the shipped dictionary: prepare_word_list <word list> <plain list> <dictionary>
// writes the plain lines of the word list and an empty dictionary for lexload to merge them into.
#include "common/file_io.h"
#include "importer/plain_word_list.h"
#include "spell/dictionary_header.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: prepare_word_list <word list> <plain list> <dictionary>\n", stderr);
        return 1;
    }
    std::string text;
    if (!read_file(argv[1], FileAccess::read_binary, {}, text)) {
        std::fprintf(stderr, "prepare_word_list: cannot read the word list %s\n", argv[1]);
        return 1;
    }
    std::string error;
    if (!replace_file(argv[2], plain_word_lines(text), error) ||
        !replace_file(argv[3], std::string(dictionary_header_size, '\0'), error)) {
        std::fprintf(stderr, "prepare_word_list: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
