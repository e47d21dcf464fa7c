/*
 * Takes the terminal over and gives it back, and turns signals into events that a poll can wait
 * for. start enters raw mode before it installs the handlers, and restore undoes both, then closes
 * the pipe. Handlers and session share static flags, so one session can be active at a time.
 */
#include "config/terminal_session.h"

#include "config/ansi_renderer.h"
#include "config/text_screen.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Signal handlers can reach nothing but static storage: the handler records the signal and
// writes one byte to the wake-up pipe, which the key reader watches beside the terminal.
volatile sig_atomic_t stop_signal_number = 0;
volatile sig_atomic_t resize_pending = 0;
volatile sig_atomic_t wake_write_fd = -1;

constexpr int handled_signals[4] = {SIGINT, SIGTERM, SIGHUP, SIGWINCH};

extern "C" void on_signal(int number)
{
    // write may change errno, which the interrupted code may be about to read, as write_all does.
    const int saved = errno;
    if (number == SIGWINCH)
        resize_pending = 1;
    else
        stop_signal_number = number;
    if (wake_write_fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(wake_write_fd, &byte, 1);
    }
    errno = saved;
}

TerminalSize size_of(int fd)
{
    struct winsize size {};
    // The zeros returned here count as too small in big_enough.
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0)
        return {};
    return {size.ws_col, size.ws_row};
}

bool big_enough(TerminalSize size)
{
    return size.columns >= screen_width && size.rows >= smallest_terminal_rows;
}

} // namespace

std::string small_terminal_message(TerminalSize size)
{
    return "scrivcfg needs a terminal of at least 80 columns and " +
           std::to_string(smallest_terminal_rows) + " rows;\nthis one has " +
           std::to_string(size.columns) + " columns and " + std::to_string(size.rows) + " rows.";
}

bool terminal_usable(int input_fd, int output_fd, std::string& error)
{
    if (!::isatty(input_fd) || !::isatty(output_fd)) {
        error = "scrivcfg runs on a terminal: its input and output must be one.";
        return false;
    }
    const TerminalSize size = size_of(output_fd);
    if (!big_enough(size)) {
        error = small_terminal_message(size);
        return false;
    }
    return true;
}

bool TerminalSession::start(int input_fd, int output_fd, std::string& error)
{
    if (!terminal_usable(input_fd, output_fd, error))
        return false;
    int pipe_fds[2];
    // Non-blocking at both ends: the handler must not hang on a full pipe, and take_event reads
    // until nothing is left.
    if (::pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = "scrivcfg cannot set up its signal handling.";
        return false;
    }
    erase_ = terminal_erase_character(input_fd);
    mode_ = TerminalMode::make_raw(input_fd, PendingInput::drop);
    // The pipe is closed by hand, since restore does nothing until active_ is set.
    if (!mode_) {
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        error = "scrivcfg cannot set the terminal's settings.";
        return false;
    }
    input_fd_ = input_fd;
    output_fd_ = output_fd;
    wake_read_ = pipe_fds[0];
    wake_write_ = pipe_fds[1];
    // Set before the handlers go in, so that a signal arriving at once is recorded and not wiped
    // out.
    stop_signal_number = 0;
    resize_pending = 0;
    wake_write_fd = wake_write_;
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < 4; ++i)
        ::sigaction(handled_signals[i], &action, &saved_actions_[i]);
    active_ = true;
    return true;
}

TerminalSession::~TerminalSession() { restore(); }

void TerminalSession::restore()
{
    if (!active_)
        return;
    active_ = false;
    // The result is dropped: even if the terminal is gone, the settings and handlers must be put
    // back.
    write_all(terminal_restore_sequence());
    mode_.reset(); // the terminal's own settings again
    for (size_t i = 0; i < 4; ++i)
        ::sigaction(handled_signals[i], &saved_actions_[i], nullptr);
    wake_write_fd = -1;
    ::close(wake_read_);
    ::close(wake_write_);
}

TerminalSize TerminalSession::size() const { return size_of(output_fd_); }

TerminalEvent TerminalSession::take_event()
{
    char drained[64];
    // Drained before the flags are read: a signal arriving in between leaves its byte in the pipe
    // and wakes the next poll.
    while (::read(wake_read_, drained, sizeof drained) > 0) {
    }
    // The number stays set, so later calls answer stop as well and stop_signal can still name it.
    if (stop_signal_number != 0)
        return TerminalEvent::stop;
    if (resize_pending != 0) {
        resize_pending = 0;
        return TerminalEvent::resized;
    }
    return TerminalEvent::none;
}

int TerminalSession::stop_signal() const { return stop_signal_number; }

bool TerminalSession::write_all(std::string_view bytes) const
{
    while (!bytes.empty()) {
        const ssize_t count = ::write(output_fd_, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        // After a short write the rest is tried: with 1500 of 4000 bytes taken, 2500 remain.
        bytes.remove_prefix(static_cast<size_t>(count));
    }
    return true;
}
