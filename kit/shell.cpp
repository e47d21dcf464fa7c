#include "kit/shell.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

void run_user_shell()
{
    const char* shell = std::getenv("SHELL");
    std::string program = shell != nullptr && shell[0] == '/' ? shell : "/bin/sh";
    // Like system(): Ctrl-C and Ctrl-\ in the shell are the shell's, not an end of the door's run.
    struct sigaction ignore {
    }, saved_interrupt{}, saved_quit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &saved_interrupt);
    sigaction(SIGQUIT, &ignore, &saved_quit);
    pid_t child = fork();
    if (child == 0) {
        // The kit ignores SIGPIPE and SIGXFSZ and catches the ending signals; the shell gets the
        // defaults.
        std::signal(SIGPIPE, SIG_DFL);
        std::signal(SIGXFSZ, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGQUIT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    sigaction(SIGINT, &saved_interrupt, nullptr);
    sigaction(SIGQUIT, &saved_quit, nullptr);
}
