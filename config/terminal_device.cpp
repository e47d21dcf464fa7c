/*
 * Keeps the terminal in step with the screen and turns its bytes into keys. read_key hands out a
 * decoded key if there is one; otherwise it polls the terminal and the wake-up descriptor
 * together, feeds what arrives to the decoder and lets its timeouts run. Signals are acted on only
 * inside these waits, so a resize is redrawn there from the copy that show keeps. Once ended_ is
 * set it stays set, and showing, ringing, sleeping and key reading all stop.
 */
#include "config/terminal_device.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <poll.h>
#include <unistd.h>

namespace {

int64_t now_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

TerminalDevice::TerminalDevice(TerminalSession& session, bool utf8)
    : session_(session), renderer_(utf8), input_(utf8, session.erase_character())
{
    renderer_.set_terminal_rows(session.size().rows);
}

void TerminalDevice::show(const TextScreen& screen)
{
    // Kept before the early return, so that a screen shown while the terminal is too small appears
    // once it has grown.
    last_ = screen;
    if (too_small_ || ended_)
        return;
    if (!session_.write_all(renderer_.update(screen)))
        ended_ = true;
}

void TerminalDevice::handle_resize()
{
    const TerminalSize size = session_.size();
    renderer_.invalidate();
    renderer_.set_terminal_rows(size.rows);
    too_small_ = size.columns < screen_width || size.rows < smallest_terminal_rows;
    if (too_small_) {
        std::string message = small_terminal_message(size);
        message.replace(message.find('\n'), 1, "\r\n"); // the terminal does no output processing
        session_.write_all("\x1b[0m\x1b[2J\x1b[H" + message);
        return;
    }
    show(last_);
}

bool TerminalDevice::wait_for_input(int timeout_ms)
{
    struct pollfd fds[2] = {{session_.input_fd(), POLLIN, 0}, {session_.wake_fd(), POLLIN, 0}};
    const int ready = ::poll(fds, 2, timeout_ms);
    // A signal breaks poll off with EINTR; take_event then tells a resize from a stop.
    if (ready < 0 && errno != EINTR)
        return false;
    const TerminalEvent event = session_.take_event();
    if (event == TerminalEvent::stop)
        return false;
    if (event == TerminalEvent::resized)
        handle_resize();
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
        return read_input();
    return true;
}

bool TerminalDevice::read_input()
{
    uint8_t bytes[256];
    const ssize_t count = ::read(session_.input_fd(), bytes, sizeof bytes);
    if (count < 0 && (errno == EINTR || errno == EAGAIN))
        return true;
    if (count <= 0)
        return false; // the terminal went away
    const int64_t now = now_ms();
    for (ssize_t i = 0; i < count; ++i)
        input_.feed(bytes[i], now);
    return true;
}

Key TerminalDevice::read_key()
{
    Key key;
    while (!ended_) {
        if (input_.next(key))
            return key;
        const int64_t deadline = input_.deadline();
        int timeout = -1;
        // A deadline already past gives 0, because a negative timeout would make poll wait without
        // limit.
        if (deadline >= 0)
            timeout = static_cast<int>(std::max<int64_t>(0, deadline - now_ms()));
        if (!wait_for_input(timeout)) {
            ended_ = true;
            break;
        }
        input_.tick(now_ms());
    }
    return key_stop;
}

void TerminalDevice::bell()
{
    if (!ended_)
        session_.write_all("\a");
}

void TerminalDevice::sleep(uint32_t milliseconds)
{
    const int64_t until = now_ms() + milliseconds;
    while (!ended_) {
        const int64_t left = until - now_ms();
        if (left <= 0)
            return;
        // The terminal is not watched here: keys typed during the sleep stay unread until the next
        // read_key.
        struct pollfd wake = {session_.wake_fd(), POLLIN, 0};
        ::poll(&wake, 1, static_cast<int>(left));
        const TerminalEvent event = session_.take_event();
        if (event == TerminalEvent::stop)
            ended_ = true;
        else if (event == TerminalEvent::resized)
            handle_resize();
    }
}
