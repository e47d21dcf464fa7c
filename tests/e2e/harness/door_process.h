#pragma once
// Starts one of the real programs the way a BBS does and talks to it as the caller would: in a
// pseudo-terminal (a local run, or a BBS that bridges the caller through a pty), over pipes (the
// caller on standard input and output) or over a socket the program inherits (DOOR32.SYS).

#include <chrono>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <termios.h>
#include <vector>

enum class Link { pty, pipes, socket };
// How a test's trace names the link.
const char* link_name(Link link);

struct LaunchOptions {
    std::string program;
    std::vector<std::string> arguments; // without the program name
    std::string directory;              // the working directory; "" = the current one
    std::vector<std::string> environment; // extra NAME=value entries
    Link link = Link::pty;
    int rows = 25;
    int columns = 80;
    int socket_fd_number = 7; // the descriptor the program inherits the socket as (Link::socket)
    // Link::pty: the program runs as a job of a job-control shell on the terminal (its own
    // process group, in the foreground), as when the sysop starts it by hand. Otherwise it leads
    // the terminal's session, as under a BBS that bridges its caller through a pseudo-terminal.
    bool shell_job = false;
    // Link::pty: the pseudo-terminal starts cooked the way a BBS's bridge leaves it (WWIV's and
    // Magicka's): canonical input with echo, signals, ISTRIP, IXON and ICRNL, output processing.
    bool cooked_bbs_terminal = false;
    // The largest file the program may write, in bytes (RLIMIT_FSIZE): a disk with no room left.
    // -1 leaves the limit as it is.
    long file_size_limit = -1;
    // When the tests run as root: the user and group id the program runs as, so that directory
    // permissions stop it as they stop a BBS's door user. -1 runs it as the tests run.
    int run_as_user = -1;
};

// The settings of such a cooked pseudo-terminal.
struct termios cooked_bbs_settings();

class DoorProcess {
public:
    explicit DoorProcess(const LaunchOptions& options);
    ~DoorProcess(); // kills the process if it still runs
    DoorProcess(const DoorProcess&) = delete;
    DoorProcess& operator=(const DoorProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void send(std::string_view bytes);
    // Reads what the program sent for up to the time given (less when it ends).
    std::string read_for(std::chrono::milliseconds time);
    // Reads until the predicate on everything read so far holds, or the time runs out.
    template <typename Predicate>
    bool read_until(Predicate predicate, std::chrono::milliseconds limit)
    {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (predicate(output_))
                return true;
            if (!read_some(std::chrono::milliseconds(20)) && exited_ && output_closed_)
                return predicate(output_);
        }
        return predicate(output_);
    }
    const std::string& output() const { return output_; }
    // Reads what the program has sent, waiting at most the time given for the first of it; true
    // when anything came.
    bool read_waiting(std::chrono::milliseconds time) { return read_some(time); }
    // Closes the caller's side: the caller hangs up.
    void hang_up();
    // Waits for the end; returns the exit status, -1 when it did not end in time, or 128 + the
    // signal that killed it.
    int wait(std::chrono::milliseconds limit);
    // The same for a caller who has stopped reading: nothing of the output is taken meanwhile.
    int wait_unread(std::chrono::milliseconds limit);
    void signal(int number);
    int control_fd() const { return fd_; } // the pty master, the socket, or the write pipe
    int output_fd() const { return out_fd_; } // where the program's output is read from
    pid_t pid() const { return pid_; }

private:
    bool read_some(std::chrono::milliseconds time);
    void reap(bool block);

    pid_t pid_ = -1;
    int fd_ = -1;      // pty master, socket end or the pipe into the program
    int out_fd_ = -1;  // the pipe from the program (Link::pipes), else fd_
    std::string output_;
    bool output_closed_ = false;
    bool exited_ = false;
    int status_ = -1;
};

// A fresh temporary directory, removed with its content when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, std::string_view content) const;
    std::string read(const std::string& name) const; // "" when missing
    bool exists(const std::string& name) const;
    std::vector<std::string> list(const std::string& sub = "") const; // names, sorted

private:
    std::string path_;
};
