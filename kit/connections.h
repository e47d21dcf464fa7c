#pragma once
// The connections a run can have on POSIX.

#include "kit/kit.h"

#include <memory>

// The caller on standard input and output, as BBSes start native doors (or the BBS's
// pseudo-terminal): raw mode when standard input is a terminal.
std::unique_ptr<KitConnection> make_stdio_connection();
// The local terminal of a local run: raw mode.
std::unique_ptr<KitConnection> make_local_terminal_connection();
// A serial terminal the door inherited as descriptor fd (DOOR32.SYS comm type 1).
std::unique_ptr<KitConnection> make_terminal_connection(int fd);
// A telnet socket the door inherited as descriptor fd.
std::unique_ptr<KitConnection> make_socket_connection(int fd);
// The window of the terminal on fd; false when fd is no terminal or its size is not set.
bool terminal_window_size(int fd, WindowSize& size);
