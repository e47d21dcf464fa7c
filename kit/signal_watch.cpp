/*
 * Turns signals into something poll can wait for: each handler sets its flag and writes a byte to
 * its pipe. signal_watch_install must run before the other functions are of use, in a forked child
 * too. An ending signal stays recorded for good, while a window change is cleared when it is
 * taken.
 */
#include "kit/signal_watch.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A signal handler reaches only process-wide state: the flags and the pipes.
volatile sig_atomic_t triggered = 0;
volatile sig_atomic_t window_changed = 0;
int wake_pipe[2] = {-1, -1};
int window_pipe[2] = {-1, -1};
pid_t installed_in = 0; // the process whose pipes these are

void wake(int fd)
{
    if (fd >= 0) {
        char byte = 1;
        [[maybe_unused]] ssize_t ignored = write(fd, &byte, 1);
    }
}

void on_ending_signal(int)
{
    // write may change errno, and the code the signal interrupted may be about to read its own.
    const int saved = errno;
    triggered = 1;
    wake(wake_pipe[1]);
    errno = saved;
}

void on_window_signal(int)
{
    const int saved = errno;
    window_changed = 1;
    wake(window_pipe[1]);
    errno = saved;
}

void catch_signal(int number, void (*handler)(int))
{
    // The flags stay zero: without SA_RESTART a blocked read or write that a signal interrupts can
    // fail with EINTR.
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
}

void open_pipe(int (&fds)[2])
{
    for (int& fd : fds)
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    if (pipe(fds) == 0)
        for (int fd : fds) {
            // A full pipe must not block the handler, and the loop that drains the window pipe
            // ends when nothing is left.
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
}

} // namespace

void signal_watch_install()
{
    // A child forked after the install makes its own pipe: one shared with the parent would stay
    // readable for both after either's signal.
    if (installed_in == getpid())
        return;
    installed_in = getpid();
    open_pipe(wake_pipe);
    open_pipe(window_pipe);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
    sigaction(SIGXFSZ, &ignore, nullptr);
    catch_signal(SIGTERM, on_ending_signal);
    catch_signal(SIGHUP, on_ending_signal);
    catch_signal(SIGINT, on_ending_signal);
    catch_signal(SIGWINCH, on_window_signal);
}

int signal_watch_fd()
{
    return wake_pipe[0];
}

bool signal_watch_triggered()
{
    return triggered != 0;
}

int signal_watch_window_fd()
{
    return window_pipe[0];
}

bool signal_watch_take_window_change()
{
    if (window_changed == 0)
        return false;
    // Cleared before the drain, so that a SIGWINCH arriving during it still counts for the next
    // call.
    window_changed = 0;
    char drained[64];
    while (window_pipe[0] >= 0 && read(window_pipe[0], drained, sizeof drained) > 0) {
    }
    return true;
}
