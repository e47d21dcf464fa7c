#pragma once
// The signals that end a run: SIGTERM and SIGHUP (a BBS hanging up on the door) and SIGINT. Their
// handler only records the signal and wakes the kit's waits through a pipe; the kit then ends
// the run as for a lost carrier. SIGPIPE is ignored: a write to a caller who is gone fails with
// EPIPE, which is a lost carrier too. SIGXFSZ is ignored: a file-size limit makes a write fail
// with EFBIG, which the save reports, instead of killing the door half-way through it.
//
// SIGWINCH, the terminal's window changing size, is recorded the same way with a pipe of its own,
// which only the waits for input watch: a wait for the caller to take output goes on through it.

// Installs the handlers (once per process).
void signal_watch_install();
// The read end of the wake-up pipe for poll, -1 before signal_watch_install.
int signal_watch_fd();
// True once an ending signal has come.
bool signal_watch_triggered();
// The read end of SIGWINCH's wake-up pipe, -1 before signal_watch_install.
int signal_watch_window_fd();
// True when a SIGWINCH came since the last call; empties its pipe.
bool signal_watch_take_window_change();
