#include "kit/signal_watch.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A signal handler reaches only process-wide state: the flag and the pipe.
volatile sig_atomic_t triggered = 0;
int wake_pipe[2] = {-1, -1};
pid_t installed_in = 0; // the process whose pipe wake_pipe is

void on_ending_signal(int)
{
    triggered = 1;
    if (wake_pipe[1] >= 0) {
        char byte = 1;
        [[maybe_unused]] ssize_t ignored = write(wake_pipe[1], &byte, 1);
    }
}

void catch_signal(int number)
{
    struct sigaction action {};
    action.sa_handler = on_ending_signal;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
}

} // namespace

void signal_watch_install()
{
    // A child forked after the install makes its own pipe: one shared with the parent would stay
    // readable for both after either's signal.
    if (installed_in == getpid())
        return;
    installed_in = getpid();
    for (int& fd : wake_pipe)
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    if (pipe(wake_pipe) == 0)
        for (int fd : wake_pipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
    sigaction(SIGXFSZ, &ignore, nullptr);
    catch_signal(SIGTERM);
    catch_signal(SIGHUP);
    catch_signal(SIGINT);
}

int signal_watch_fd()
{
    return wake_pipe[0];
}

bool signal_watch_triggered()
{
    return triggered != 0;
}
