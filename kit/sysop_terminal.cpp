/*
 * Gathers what the system says of standard input, standard output and the process's session, and
 * judges from those facts alone whether the sysop is at the keyboard.
 */
#include "kit/sysop_terminal.h"

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

TerminalFacts current_terminal_facts()
{
    TerminalFacts facts;
    facts.input_is_terminal = isatty(STDIN_FILENO) == 1;
    if (!facts.input_is_terminal)
        return facts;
    struct stat input {};
    struct stat output {};
    // st_rdev names the terminal device itself, so descriptors opened separately on one terminal
    // still match.
    facts.output_is_same_terminal = isatty(STDOUT_FILENO) == 1 && fstat(STDIN_FILENO, &input) == 0 &&
                                    fstat(STDOUT_FILENO, &output) == 0 &&
                                    input.st_rdev == output.st_rdev;
    // tcgetsid fails for a terminal that is not the caller's controlling terminal.
    facts.terminal_session = tcgetsid(STDIN_FILENO);
    facts.own_session = getsid(0);
    facts.own_group = getpgrp();
    facts.foreground_group = tcgetpgrp(STDIN_FILENO);
    return facts;
}

bool is_sysop_terminal(const TerminalFacts& facts)
{
    // Without the test above 0, two unknown sessions, both -1, would count as equal.
    return facts.input_is_terminal && facts.output_is_same_terminal && facts.own_session > 0 &&
           facts.terminal_session == facts.own_session && facts.foreground_group == facts.own_group &&
           facts.own_group != facts.own_session;
}
