#include <cstdio>

int main()
{
    std::fputs("scrivcfg: the configuration program is not built yet.\n", stderr);
    return 1;
}
