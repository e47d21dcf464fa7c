/*
 * Fills a KitSystem with the process's real clocks, sleep, random numbers, exit and shell, so that
 * the kit reaches the operating system through functions held in one object.
 */
#include "kit/kit.h"

#include "kit/shell.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

int64_t steady_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void sleep_for_ms(uint32_t milliseconds)
{
    // 1500 ms becomes 1 s and 500000000 ns. A signal that interrupts nanosleep leaves the unslept
    // time in left, so the loop sleeps just the rest.
    timespec left{static_cast<time_t>(milliseconds / 1000),
                  static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

// A linear congruential generator of the classic C library kind, 0..32767.
std::function<int()> clock_seeded_random()
{
    // Held by a shared pointer so that copies of the returned function advance one sequence
    // instead of each repeating it.
    auto state = std::make_shared<uint32_t>(static_cast<uint32_t>(std::time(nullptr)) ^
                                            static_cast<uint32_t>(steady_ms()));
    return [state] {
        *state = *state * 1103515245u + 12345u;
        return static_cast<int>((*state >> 16) & 0x7FFF);
    };
}

} // namespace

KitSystem kit_real_system()
{
    KitSystem system;
    system.monotonic_ms = steady_ms;
    system.wall_clock = [] { return std::time(nullptr); };
    system.sleep_ms = sleep_for_ms;
    system.random = clock_seeded_random();
    system.exit_process = [](int status) {
        std::fflush(nullptr);
        std::exit(status & 0xFF);
    };
    system.run_shell = run_user_shell;
    return system;
}
