#pragma once
// Whether a run that the drop file (or -B) gives a speed of 0 is the sysop at the local keyboard.
// A speed of 0 only says that the BBS thinks so: taken alone it would give whoever is on the
// connection the sysop's commands and a shell. So speed 0 makes a local run only on the terminal
// the door was started from:
//   - standard input is a terminal, and standard output the same terminal;
//   - it is the controlling terminal of the door's session;
//   - the door's process group is the terminal's foreground job;
//   - that group is not the session leader's: a job-control shell on the terminal started the
//     door (or what runs it), so whoever types there has a shell already.
// A BBS that bridges its caller through a pseudo-terminal makes the door, or a plain shell that
// runs it, the leader of the new session and fails the last test; pipes and sockets fail the
// first. Such a run is a remote run with the caller's own security. -L and -D NONE stay local
// wherever they are given: they are the sysop's own command line.

#include <sys/types.h>

struct TerminalFacts {
    bool input_is_terminal = false;
    bool output_is_same_terminal = false;
    pid_t terminal_session = -1; // the session the terminal belongs to; -1 when it is none's
    pid_t own_session = -1;
    pid_t own_group = -1;
    pid_t foreground_group = -1; // the terminal's foreground process group
};

// What the process can see of its standard input and output now.
TerminalFacts current_terminal_facts();

bool is_sysop_terminal(const TerminalFacts& facts);
