/*
 * Hands the command line, without the program name, to run_lexload with a sleeper that blocks the
 * thread.
 */
#include "importer/lexload.h"

#include <chrono>
#include <thread>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Sleeper sleep = [](uint32_t milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    };
    return run_lexload(args, sleep, stdout, stderr);
}
