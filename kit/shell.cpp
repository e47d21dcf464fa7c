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
    pid_t child = fork();
    if (child < 0)
        return;
    if (child == 0) {
        // The kit ignores SIGPIPE and catches the ending signals; the shell gets the defaults.
        std::signal(SIGPIPE, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}
