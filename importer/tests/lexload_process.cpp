/*
 * Starts lexload as a child process with its output sent to two scratch files, waits for it and
 * reads them back. The program copy is made before the fork, while the parent's rights still allow
 * it. The child then opens its streams, changes directory, gives up root if asked, sets the size
 * limit and executes the program, in that order.
 */
#include "importer/tests/lexload_process.h"

#include "spell/tests/test_files.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The program copied where the test may give it the mode it needs, and opened for fexecve: the
// ordinary user then needs no path to it, only the right to run the file itself.
class ProgramCopy {
public:
    ProgramCopy()
    {
        // With an error_code the copy does not throw; after a failure fd_ stays -1 and exec_child
        // reports it.
        std::error_code failed;
        const std::string copy = dir_.file("lexload");
        std::filesystem::copy_file(LEXLOAD_PATH, copy, failed);
        if (!failed && ::chmod(copy.c_str(), 0755) == 0)
            fd_ = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
    }
    ~ProgramCopy()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    int fd() const { return fd_; }

private:
    ScratchDir dir_;
    int fd_ = -1;
};

// Leaves by exec or _exit, so the child of the fork never runs the parent's destructors, which it
// shares by copy, nor returns into the test.
[[noreturn]] void exec_child(const std::string& directory, const std::vector<std::string>& args,
                             long file_size_limit, const ProgramCopy* copy, const std::string& out,
                             const std::string& err)
{
    const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out_fd < 0 || err_fd < 0 || ::dup2(out_fd, 1) < 0 || ::dup2(err_fd, 2) < 0 ||
        ::chdir(directory.c_str()) != 0)
        ::_exit(127);
    // The group goes first, since after setuid the process no longer has the right to change it.
    if (copy != nullptr && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        ::_exit(127);
    if (file_size_limit > 0) {
        std::signal(SIGXFSZ, SIG_IGN); // stays ignored across exec: the write fails with EFBIG
        // The current limits are read first so that the hard limit is kept and just the soft one
        // is lowered.
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(file_size_limit);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv;
    std::string program = LEXLOAD_PATH;
    argv.push_back(program.data());
    // The copies are complete before pointers into them are taken; growing the vector later could
    // leave argv dangling.
    std::vector<std::string> copies = args;
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (copy == nullptr) {
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    if (copy->fd() < 0)
        ::dprintf(2, "no copy of %s could be made\n", LEXLOAD_PATH);
    else if (::fexecve(copy->fd(), argv.data(), environ) != 0)
        ::dprintf(2, "%s\n", std::strerror(errno));
    ::_exit(not_started_as_ordinary_user);
}
} // namespace

ProgramRun run_lexload_in(const std::string& directory, const std::vector<std::string>& args,
                          long file_size_limit, bool ordinary_user)
{
    // Kept apart from the directory of the run, so that tests listing that directory do not find
    // the stream files.
    const ScratchDir streams;
    const std::string out = streams.file("out");
    const std::string err = streams.file("err");
    std::optional<ProgramCopy> copy;
    // Without root there is nothing to give up: file permissions already hold, and the program is
    // run from its own path.
    if (ordinary_user && ::geteuid() == 0)
        copy.emplace();
    ProgramRun run;
    const pid_t child = ::fork();
    if (child < 0)
        return run;
    if (child == 0)
        exec_child(directory, args, file_size_limit, copy ? &*copy : nullptr, out, err);
    int status = 0;
    // A child ended by a signal leaves exit_code at -1, as does a failed fork.
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.exit_code = WEXITSTATUS(status);
    run.out = read_bytes(out);
    run.err = read_bytes(err);
    return run;
}
