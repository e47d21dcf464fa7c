/*
 * Starts the door as a child process on a pseudo-terminal, pipes or a socket pair, and plays the
 * other end of the line; TempDir supplies the scratch directory. The constructor forks and the
 * child goes through exec_child(), which never returns. In the parent, read_some() does the
 * reading: send(), read_for() and wait() all go through it, gathering output in output_ and noting
 * through reap() when the child has ended. Later calls depend on the shared state of the two
 * descriptors, exited_ and output_closed_.
 */
#include "tests/e2e/harness/door_process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

const char* link_name(Link link)
{
    switch (link) {
    case Link::pty: return "a BBS's pseudo-terminal";
    case Link::pipes: return "pipes";
    case Link::socket: return "the door's own socket";
    }
    return "";
}

namespace {
// Runs in the forked child and leaves by execv or _exit, which skips the exit handlers and stdio
// buffers copied from the test. Status 126 means the preparation failed, 127 that the program
// could not be started.
[[noreturn]] void exec_child(const LaunchOptions& options)
{
    if (!options.directory.empty() && chdir(options.directory.c_str()) != 0)
        _exit(126);
    // The character set a BBS sets for its door is the test's to give, not the test runner's.
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    // putenv keeps the pointer it is given, hence the copy. Coming after the unsetting above, a
    // locale named in the options holds.
    for (const auto& entry : options.environment)
        putenv(strdup(entry.c_str()));
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(options.program.c_str()));
    for (const auto& argument : options.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // An ignored signal stays ignored across exec, and the parent ignores SIGPIPE; without this
    // the door would inherit that.
    signal(SIGPIPE, SIG_DFL);
    // A negative limit means none. Zero stops any write that would make a regular file grow, while
    // pipes, sockets and terminals still work, so the caller can go on talking to the door.
    if (options.file_size_limit >= 0) {
        const rlimit limit{static_cast<rlim_t>(options.file_size_limit),
                           static_cast<rlim_t>(options.file_size_limit)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(126);
    }
    // Groups go first and the user last, because after setuid the process no longer has the right
    // to change its groups. When the tests do not run as root the option has no effect.
    if (options.run_as_user >= 0 && geteuid() == 0) {
        const auto id = static_cast<uid_t>(options.run_as_user);
        if (setgroups(0, nullptr) != 0 || setgid(id) != 0 || setuid(id) != 0)
            _exit(126);
    }
    execv(options.program.c_str(), argv.data());
    _exit(127);
}

// The session leader stays behind as the shell would, waiting for its job and ending with its
// status; the job takes the terminal's foreground as a shell gives it.
[[noreturn]] void run_as_shell_job(const LaunchOptions& options)
{
    const pid_t job = fork();
    if (job == 0) {
        setpgid(0, 0);
        // A background process that calls tcsetpgrp is sent SIGTTOU, which would stop the job
        // here. It is ignored for that one call and then restored, as the door would inherit the
        // setting.
        signal(SIGTTOU, SIG_IGN);
        tcsetpgrp(STDIN_FILENO, getpid());
        signal(SIGTTOU, SIG_DFL);
        exec_child(options);
    }
    int status = 0;
    while (job > 0 && waitpid(job, &status, 0) < 0 && errno == EINTR) {
    }
    // Follows the shell's rule for a job ended by a signal: SIGKILL, number 9, gives 137.
    _exit(job < 0 ? 127 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

void set_nonblocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }
} // namespace

struct termios cooked_bbs_settings()
{
    // Until the door changes these settings, the terminal strips input to seven bits, turns
    // Enter's CR into LF, holds input back until a line is complete, echoes it, and takes Ctrl-S
    // and Ctrl-Q for itself as stop and start.
    struct termios settings {};
    settings.c_iflag = ISTRIP | IXON | ICRNL | BRKINT;
    settings.c_oflag = OPOST | ONLCR;
    settings.c_cflag = CS8 | CREAD | CLOCAL;
    settings.c_lflag = ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN;
    settings.c_cc[VINTR] = 4; // WWIV's pty takes Ctrl-D as the interrupt key
    settings.c_cc[VQUIT] = 28;
    settings.c_cc[VERASE] = 127;
    settings.c_cc[VKILL] = 21;
    settings.c_cc[VEOF] = 4;
    settings.c_cc[VSTART] = 17;
    settings.c_cc[VSTOP] = 19;
    settings.c_cc[VSUSP] = 26;
    settings.c_cc[VMIN] = 1;
    cfsetispeed(&settings, B38400);
    cfsetospeed(&settings, B38400);
    return settings;
}

DoorProcess::DoorProcess(const LaunchOptions& options)
{
    ::signal(SIGPIPE, SIG_IGN);
    if (options.link == Link::pty) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(options.rows);
        size.ws_col = static_cast<unsigned short>(options.columns);
        int master = -1;
        struct termios cooked = cooked_bbs_settings();
        // forkpty makes the child a session leader with the new terminal as its controlling
        // terminal and standard streams. A null settings pointer leaves the system's defaults.
        pid_ = forkpty(&master, nullptr, options.cooked_bbs_terminal ? &cooked : nullptr, &size);
        if (pid_ == 0 && options.shell_job)
            run_as_shell_job(options);
        if (pid_ == 0)
            exec_child(options);
        // One descriptor serves both directions here, as with the socket. hang_up() and the
        // destructor compare the two fields so as not to close it twice.
        fd_ = out_fd_ = master;
    } else if (options.link == Link::pipes) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            // The child must drop its spare copies too: if it kept in[1] open, its own input would
            // never reach end of file when the caller hangs up.
            for (int fd : {in[0], in[1], out[0], out[1], null})
                close(fd);
            exec_child(options);
        }
        // With the child's ends closed here, reading gives end of file once the door is gone.
        close(in[0]);
        close(out[1]);
        fd_ = in[1];
        out_fd_ = out[0];
    } else {
        int pair[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            int null = open("/dev/null", O_RDWR);
            // The standard streams lead nowhere, so the door can reach its caller only through the
            // socket.
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            dup2(pair[1], options.socket_fd_number);
            close(pair[0]);
            // When the numbers are equal dup2 did nothing, and closing would take away the door's
            // only socket.
            if (pair[1] != options.socket_fd_number)
                close(pair[1]);
            exec_child(options);
        }
        close(pair[1]);
        fd_ = out_fd_ = pair[0];
    }
    // On a terminal or socket this is also the writing descriptor, so send() can meet EAGAIN
    // there; with pipes the writing end stays blocking.
    if (out_fd_ >= 0)
        set_nonblocking(out_fd_);
}

DoorProcess::~DoorProcess()
{
    // Killing alone would leave a zombie, so the blocking reap() waits until the child is really
    // gone.
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGKILL);
        reap(true);
    }
    if (out_fd_ >= 0 && out_fd_ != fd_)
        close(out_fd_);
    if (fd_ >= 0)
        close(fd_);
}

void DoorProcess::send(std::string_view bytes)
{
    size_t done = 0;
    while (fd_ >= 0 && done < bytes.size()) {
        // A write may take only part of the bytes, so the rest is tried again. With both buffers
        // full, door and test would wait for each other unless output were read in between. Any
        // other error drops the remainder without telling the caller.
        ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            read_some(std::chrono::milliseconds(5)); // keep the program's output flowing
        } else {
            return;
        }
    }
}

bool DoorProcess::read_some(std::chrono::milliseconds time)
{
    if (out_fd_ < 0 || output_closed_) {
        // Polling no descriptors is a plain sleep. It keeps the loops that call this from spinning
        // once the output has ended.
        poll(nullptr, 0, static_cast<int>(time.count()));
        reap(false);
        return false;
    }
    pollfd p{out_fd_, POLLIN, 0};
    int ready = poll(&p, 1, static_cast<int>(time.count()));
    bool got = false;
    if (ready > 0) {
        char buffer[4096];
        // At most one read of 4096 bytes per call; true means that bytes arrived. On Linux a pty
        // whose other side has closed gives the error EIO instead of end of file.
        ssize_t n = ::read(out_fd_, buffer, sizeof buffer);
        if (n > 0) {
            output_.append(buffer, static_cast<size_t>(n));
            got = true;
        } else if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
            // The program closed its side (or the pty's other end went away): nothing more will
            // come. The descriptor stays open so that a pty's settings can still be read.
            output_closed_ = true;
        }
    }
    reap(false);
    return got;
}

std::string DoorProcess::read_for(std::chrono::milliseconds time)
{
    // output_ keeps everything since the start, so only the part added after this point is
    // returned.
    auto start = output_.size();
    auto deadline = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!read_some(std::chrono::milliseconds(10)) && exited_ && output_closed_)
            break;
    }
    return output_.substr(start);
}

void DoorProcess::hang_up()
{
    if (fd_ >= 0) {
        // A shared descriptor is forgotten first, so the second block cannot close it again. With
        // both at -1, send() does nothing and read_some() only sleeps.
        if (out_fd_ == fd_)
            out_fd_ = -1;
        close(fd_);
        fd_ = -1;
    }
    if (out_fd_ >= 0) {
        close(out_fd_);
        out_fd_ = -1;
    }
}

void DoorProcess::reap(bool block)
{
    // A child can be collected only once, and its number may then be given to another process, so
    // nothing is asked after exited_ is set.
    if (pid_ <= 0 || exited_)
        return;
    int status = 0;
    pid_t r = waitpid(pid_, &status, block ? 0 : WNOHANG);
    if (r == pid_) {
        exited_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
}

int DoorProcess::wait(std::chrono::milliseconds limit)
{
    // Output is read while waiting, since a door blocked on a full pipe would never end. -1 means
    // the limit passed and the child is still running.
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!exited_ && std::chrono::steady_clock::now() < deadline) {
        if (!read_some(std::chrono::milliseconds(10)))
            reap(false);
    }
    // Drain what is left of the output.
    while (exited_ && read_some(std::chrono::milliseconds(10))) {
    }
    return exited_ ? status_ : -1;
}

int DoorProcess::wait_unread(std::chrono::milliseconds limit)
{
    // Unlike wait(), leaves the output where it is, so the door faces a caller who has stopped
    // reading.
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!exited_ && std::chrono::steady_clock::now() < deadline) {
        poll(nullptr, 0, 10);
        reap(false);
    }
    return exited_ ? status_ : -1;
}

void DoorProcess::signal(int number)
{
    // After a failed fork pid_ is -1, and kill would take that as every process it may signal.
    if (pid_ > 0 && !exited_)
        kill(pid_, number);
}

TempDir::TempDir()
{
    // mkdtemp fills in the six X's in place, so it needs a writable buffer with a closing zero. On
    // failure path_ is left unset.
    std::string pattern = (std::filesystem::temp_directory_path() / "scrivlet-e2e-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()))
        path_ = buffer.data();
}

TempDir::~TempDir()
{
    // The error argument keeps remove_all from throwing out of a destructor.
    std::error_code error;
    if (!path_.empty())
        std::filesystem::remove_all(path_, error);
}

void TempDir::write(const std::string& name, std::string_view content) const
{
    // Missing directories are made on the way, so "letters/letter.txt" needs no preparation; an
    // existing file is replaced.
    std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
    std::ofstream out(file(name), std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string TempDir::read(const std::string& name) const
{
    // A missing file reads as an empty string; exists() tells the two apart.
    std::ifstream in(file(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

bool TempDir::exists(const std::string& name) const
{
    return std::filesystem::exists(file(name));
}

std::vector<std::string> TempDir::list(const std::string& sub) const
{
    std::vector<std::string> names;
    std::error_code error;
    // A directory that cannot be opened gives an empty list. Names starting with a dot are
    // included, so leftover temporary files show up.
    for (const auto& entry : std::filesystem::directory_iterator(sub.empty() ? path_ : file(sub), error))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting lets tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}
