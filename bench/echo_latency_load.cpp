// Echo latency under load: N real doors, each a remote caller bridged through a pseudo-terminal
// as BBSes bridge them (DOOR.SYS, the door's standard input and output on the pty), each caller
// typing prose at 8 keys a second into the end of a loaded 450-line text. The figure is the time
// from a key written to the pty to the first byte of what the door sends back, over every key of
// every caller: its median, 90th and 99th percentile and the worst. With "nano" the same callers
// type into nano (no rc file, TERM=xterm) on the same text, moved to its end first.
//
//   build/bench/bin/echo_latency_load [callers=200] [seconds=20] [scrivlet|nano]
//
// Run by hand on an otherwise quiet machine; the figures are only as steady as the machine is.
#include <pty.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>
#include <poll.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const std::string prose =
    "Callers on real modems feel every byte an editor sends, and every instruction it spends on a "
    "key is time the next caller waits for. The text store keeps the message in one block and "
    "re-wraps the paragraph in place after each edit, so that the words move down as the caller "
    "types past the margin. ";

// About 450 lines of prose as a caller's message: paragraphs that the door wraps into six lines,
// a blank line after each.
std::string message_text()
{
    std::string text;
    for (int lines = 0; lines + 7 <= 450; lines += 7)
        text += prose + prose.substr(0, 110) + "\r\n\r\n";
    return text;
}

void write_file(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A node for one caller: the door and its configuration, MSGINF, DOOR.SYS and the text to load.
// The door is a link beside its configuration, where it looks for it.
std::filesystem::path make_node(const std::filesystem::path& root, int number, const std::string& scrivlet)
{
    const std::filesystem::path dir = root / std::to_string(number);
    std::filesystem::create_directories(dir / "node");
    std::filesystem::copy_file(SCRIV_SOURCE_DIR "/sample/SCRIVLET.CFG", dir / "SCRIVLET.CFG");
    std::filesystem::create_symlink(scrivlet, dir / "scrivlet");
    write_file(dir / "node/MSGINF", "All\r\nJo Caller\r\nA long message\r\n1\r\nGeneral\r\nNO\r\n");
    const char* door_sys[] = {"COM1:", "38400", "8", "1", "19200", "Y", "Y", "Y", "Y", "Jo Caller",
                              "Lewisville, Tx.", "214 221-7814", "214 221-7814", "X", "12", "12",
                              "12/20/26", "3600", "60", "GR", "25", "Y", "1,2,3", "1", "01/01/99",
                              "7", "Y", "0", "0", "0", "999999", "10/22/88", "/bbs/main",
                              "/bbs/gen", "Sysop", "Jo", "00:05", "Y", "N", "Y", "14", "0",
                              "12/20/26", "14:32", "22:30", "9999", "0", "0", "0", "None", "0", "0"};
    std::string lines;
    for (const char* line : door_sys)
        lines += std::string(line) + "\r\n";
    write_file(dir / "node/DOOR.SYS", lines);
    write_file(dir / "text", message_text());
    return dir;
}

struct Caller {
    pid_t pid = -1;
    int fd = -1;
    std::string shown;          // output while starting, until the editor's screen is up
    bool started = false;
    Clock::time_point next_key; // when the next key is due
    Clock::time_point sent;     // of the oldest key not yet answered
    bool waiting = false;
    size_t typed = 0;
};

Caller start(const std::filesystem::path& dir, bool nano)
{
    Caller caller;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    caller.pid = forkpty(&caller.fd, nullptr, nullptr, &size);
    if (caller.pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        if (nano) {
            setenv("TERM", "xterm", 1);
            execlp("nano", "nano", "--ignorercfiles", "text", static_cast<char*>(nullptr));
        } else {
            execl("./scrivlet", "./scrivlet", "-D", "node/DOOR.SYS", "-O", "node/", "-F", "text",
                  "-MAXLINES", "500", static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    if (caller.fd >= 0)
        fcntl(caller.fd, F_SETFL, fcntl(caller.fd, F_GETFL) | O_NONBLOCK);
    return caller;
}

// Reads what a program sent; false when its side has closed.
bool drain(Caller& caller, std::string* keep)
{
    char buffer[8192];
    for (;;) {
        const ssize_t n = read(caller.fd, buffer, sizeof buffer);
        if (n > 0) {
            if (keep != nullptr)
                keep->append(buffer, static_cast<size_t>(n));
            continue;
        }
        return n < 0 && (errno == EAGAIN || errno == EINTR);
    }
}

double percentile(std::vector<double>& values, double share)
{
    if (values.empty())
        return 0;
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return values[at];
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 20;
    const bool nano = argc > 3 && std::string(argv[3]) == "nano";
    const std::string scrivlet = std::filesystem::absolute(SCRIVLET_PATH).string();
    if (nano && std::system("command -v nano >/dev/null") != 0) {
        std::fprintf(stderr, "nano is not installed\n");
        return 1;
    }
    std::signal(SIGPIPE, SIG_IGN);
    char pattern[] = "/tmp/scrivlet-load-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return 1;
    const std::filesystem::path root = pattern;
    std::vector<Caller> callers;
    for (int i = 0; i < count; ++i)
        callers.push_back(start(make_node(root, i, scrivlet), nano));

    // Every program draws its first screen; nano is then moved to the end of its text (Alt-/).
    const std::string ready = nano ? "^G" : "CTRL+U=Quote";
    const auto start_limit = Clock::now() + std::chrono::seconds(30);
    int started = 0;
    while (started < count && Clock::now() < start_limit) {
        for (Caller& caller : callers) {
            if (caller.started)
                continue;
            drain(caller, &caller.shown);
            if (caller.shown.find(ready) != std::string::npos) {
                caller.started = true;
                ++started;
                if (nano && write(caller.fd, "\x1b/", 2) != 2)
                    caller.started = false;
            }
        }
        usleep(10000);
    }
    if (started < count)
        std::fprintf(stderr, "%d of %d programs started; the first showed:\n%s\n", started, count,
                     callers.front().shown.c_str());
    usleep(500000);
    for (Caller& caller : callers)
        drain(caller, nullptr);

    // 8 keys a second each, the callers spread over the 125 ms between two keys.
    const auto interval = std::chrono::milliseconds(125);
    std::mt19937 random(1);
    const auto began = Clock::now();
    for (Caller& caller : callers)
        caller.next_key = began + std::chrono::microseconds(random() % 125000);
    const auto end = began + std::chrono::seconds(seconds);
    std::vector<double> latencies;
    std::vector<pollfd> fds(callers.size());
    int unanswered_keys = 0;
    while (Clock::now() < end) {
        const auto now = Clock::now();
        auto next = end;
        for (Caller& caller : callers) {
            if (!caller.started)
                continue;
            if (caller.next_key <= now) {
                const char key = prose[caller.typed++ % prose.size()];
                if (write(caller.fd, &key, 1) == 1 && !caller.waiting) {
                    caller.sent = Clock::now();
                    caller.waiting = true;
                } else if (caller.waiting) {
                    ++unanswered_keys; // typed before the echo of the key before came
                }
                caller.next_key += interval;
            }
            next = std::min(next, caller.next_key);
        }
        for (size_t i = 0; i < callers.size(); ++i)
            fds[i] = pollfd{callers[i].started ? callers[i].fd : -1, POLLIN, 0};
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now());
        if (poll(fds.data(), fds.size(), static_cast<int>(std::max<long>(0, wait.count()))) <= 0)
            continue;
        const auto arrived = Clock::now();
        for (size_t i = 0; i < callers.size(); ++i) {
            if ((fds[i].revents & (POLLIN | POLLHUP)) == 0)
                continue;
            Caller& caller = callers[i];
            if (caller.waiting) {
                latencies.push_back(std::chrono::duration<double, std::milli>(arrived - caller.sent).count());
                caller.waiting = false;
            }
            if (!drain(caller, nullptr))
                caller.started = false;
        }
    }

    for (Caller& caller : callers) {
        kill(caller.pid, SIGKILL);
        close(caller.fd);
    }
    for (Caller& caller : callers)
        waitpid(caller.pid, nullptr, 0);
    std::filesystem::remove_all(root);

    const size_t samples = latencies.size();
    const double p50 = percentile(latencies, 0.50);
    const double p90 = percentile(latencies, 0.90);
    const double p99 = percentile(latencies, 0.99);
    const double worst = latencies.empty() ? 0 : *std::max_element(latencies.begin(), latencies.end());
    std::printf("%s, %d callers at 8 keys/s over pseudo-terminals for %d s: %zu echoes, %d keys "
                "typed before the echo of the one before\n",
                nano ? "nano" : "scrivlet", count, seconds, samples, unanswered_keys);
    std::printf("echo latency ms: p50 %.2f  p90 %.2f  p99 %.2f  max %.2f", p50, p90, p99, worst);
    std::printf(nano ? "\n" : "   (goal: p99 at most nano's on the same machine; 9.1 before)\n");
    return 0;
}
