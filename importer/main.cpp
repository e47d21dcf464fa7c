#include <cstdio>

int main()
{
    std::fputs("lexload: the word-list importer is not built yet.\n", stderr);
    return 1;
}
