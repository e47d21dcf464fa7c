#pragma once
// The door kit: everything that touches the caller's connection, the drop file, the local screen
// and the sysop's keys. It knows nothing of the editor. The door configures it through
// `door_control` and reaches the caller only through the kit_ operations below.

#include "common/key.h"
#include "common/screen_cells.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Bits of door_control.disable_flags.
constexpr unsigned kit_disable_drop_file = 0x0001;   // run without reading a drop file
constexpr unsigned kit_disable_carrier = 0x0002;     // no longer act on a lost carrier

// Indices of door_control.errorlevels ([0] switches the table on).
enum KitExitReason : int {
    kit_reason_startup_failure = 1,
    kit_reason_carrier_lost = 2,
    kit_reason_sysop_hangup = 3,
    kit_reason_time_up = 4,
    kit_reason_inactivity = 5,
    kit_reason_sysop_drop = 6,
    kit_reason_no_kit_exit = 7,
};

using KitHook = std::function<void()>;

// The two limits that end a run while the caller is on line, and a warning of one of them: the
// seconds left when the kit gives it (a minute, then ten seconds).
enum class KitLimit { time_left, inactivity };
struct KitLimitWarning {
    KitLimit limit = KitLimit::time_left;
    int seconds_left = 0;
};
using KitLimitWarningHook = std::function<void(const KitLimitWarning&)>;
constexpr int kit_limit_warning_seconds[] = {60, 10};

// The caller's character set: what the door's CP437 is sent as, and what the caller's typing is
// read as. The door's text, its screen model and everything it stores stay CP437 either way.
enum class CallerCharset { cp437, utf8 };
// How kit_init settles it: as given, or found out: for a remote caller, the caller's terminal
// asked where one character moved its cursor (without an answer, what the BBS handed the door
// says; else CP437); in a local run, the terminal's locale.
enum class CharsetChoice { cp437, utf8, detect };

struct DoorControl {
    // Caller and connection state, from the drop file and the command line.
    std::string drop_file_path; // -D: a file, or a directory searched for the known names
    long baud_rate = 0;         // 0 = local run
    unsigned user_security = 0; // 16-bit
    int screen_rows = 0;        // the caller's page length; below 2 = not given
    int minutes_left = 60;
    int user_number = 0;
    int node_number = 1;
    bool force_local = false; // -L / -LOCAL
    // The caller's window as last measured: the sysop's terminal in a local run, the
    // pseudo-terminal a BBS bridges a caller through, or what the caller's telnet client reports
    // (NAWS) on the door's own socket. 0 = not known.
    int window_rows = 0;
    int window_columns = 0;
    uint8_t current_attribute = 7;

    // Settings the door makes.
    unsigned disable_flags = 0;
    std::array<uint8_t, 8> errorlevels{};
    int inactivity_seconds = 0; // 0 = no limit
    std::string program_name;
    std::string program_version;
    std::string command_line_help;
    int max_time_minutes = 0; // -MAXTIME; 0 = none
    // A remote caller's DEL (127) is the Delete key, as ANSI-BBS terminals send it, instead of
    // Backspace, as PuTTY, telnet and most xterm set-ups send it (-DELISDEL). Read by kit_init.
    bool del_is_delete = false;
    // -UTF8, -CP437, or found out. Read by kit_init.
    CharsetChoice charset_choice = CharsetChoice::cp437;

    // Screen settings and hooks.
    bool clear_on_exit = true;
    // Rows that moved while output was held move on the caller's terminal by its insert and
    // delete line or a scrolling region; false sends them again (terminals that lack both).
    bool line_operations = true;
    char colour_escape_char = '`';
    std::string inactivity_warning = "Inactivity timeout."; // empty = no warning
    KitHook no_drop_file_hook;
    KitHook before_exit_hook;
    KitHook before_shell_hook;
    KitHook after_shell_hook;
    // The caller's window changed size (window_rows and window_columns hold the new one): called
    // while the door waits for a key, never in the middle of its output.
    KitHook window_changed_hook;
    // Called while the kit waits, once a minute and once ten seconds before the caller's time or
    // the inactivity limit ends the run (a limit not longer than the lead gets no warning at
    // that lead). A key resets the inactivity count and so its warnings; more time given resets
    // those of the time limit.
    KitLimitWarningHook limit_warning_hook;
    // Called with the first key taken after a warning, before the key is handed on, so that the
    // door can put back what the warning covered.
    KitHook after_warning_hook;

    // Sysop hot keys: BIOS key words (scan code * 256 + character), 0 = off.
    uint16_t key_chat = 0;
    uint16_t key_shell = 0;
    uint16_t key_drop = 0;
    uint16_t key_hangup = 0;
    uint16_t key_less_time = 0;
    uint16_t key_more_time = 0;
    uint16_t key_lockout = 0;
};

struct WindowSize {
    int rows = 0;
    int columns = 0;
};

// A byte source and sink: the local terminal, standard input and output, an inherited socket,
// or a test buffer. Telnet handling, if any, lives inside the socket connection.
class KitConnection {
public:
    virtual ~KitConnection() = default;
    // Waits up to timeout_ms (-1 = forever) for input. Returns the number of bytes read (> 0),
    // 0 when the time ran out, -1 when the caller is gone (end of file, hang-up, error).
    virtual int read(uint8_t* buffer, int capacity, int timeout_ms) = 0;
    // The bytes that go on the line for the kit's output: as they are, or translated for this
    // connection (telnet's IAC doubled). A UTF-8 caller's bytes come here translated already.
    virtual void encode(std::string_view bytes, std::string& out) { out.append(bytes); }
    // Sends encoded bytes as far as the caller takes them, waiting up to timeout_ms for room
    // (never longer, and never blocked in the write itself). Returns the number of bytes sent
    // (> 0), 0 when the time ran out first, -1 when the caller is gone or an ending signal came.
    virtual int send(const uint8_t* data, int size, int timeout_ms) = 0;
    // A sysop shell is about to run on this terminal: give it back its normal settings; resume
    // puts the kit's settings in force again. Nothing for connections that are no terminal.
    virtual void suspend() {}
    virtual void resume() {}
    // kit_exit with its hang-up flag: end the caller's connection where that is possible.
    virtual void hang_up() {}
    // The window's size now, where the connection is a terminal that has one; false otherwise.
    // The kit asks when the terminal says it changed (SIGWINCH).
    virtual bool window_size(WindowSize&) { return false; }
    // Asks the caller's client to report its window's size where the connection has a way to
    // (telnet NAWS); the answer, like every later change, comes through take_window_change.
    virtual void ask_window_size() {}
    // True, with the new size, when the caller's client reported a window size since the last
    // call (NAWS on a telnet socket).
    virtual bool take_window_change(WindowSize&) { return false; }
};

// What the kit needs from the world, passed in so that tests run without waiting and the same
// every time.
struct KitSystem {
    std::function<int64_t()> monotonic_ms; // a steady clock in milliseconds
    std::function<std::time_t()> wall_clock;
    std::function<void(uint32_t)> sleep_ms;
    std::function<int()> random; // 0..32767
    // Ends the process with the status. Only a test version returns; see kit_exit.
    std::function<void(int)> exit_process;
    // Runs the sysop's shell on the local terminal and waits for it (a test version need not).
    std::function<void()> run_shell;
};
KitSystem kit_real_system();

constexpr uint32_t kit_wait_forever = 0xFFFFFFFFu;
constexpr unsigned kit_input_no_control_synonyms = 0x0002;

class KitState; // the kit's inner workings

class Kit {
public:
    explicit Kit(KitSystem system = kit_real_system());
    ~Kit();
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    DoorControl door_control;

    KitState& state() { return *state_; }
    const KitState& state() const { return *state_; }

private:
    std::unique_ptr<KitState> state_;
};

// The system the kit was made with: the door takes its clock and random source from it.
const KitSystem& kit_system(const Kit& kit);

// Start-up.
void kit_parse_command_line(Kit& kit, int argc, char** argv);
// Whether kit_parse_command_line would print the help and end the run (-?, -H, -HELP): the door
// can then tidy up first, since the kit ends the process there.
bool kit_help_requested(int argc, const char* const* argv);
void kit_init(Kit& kit);
// kit_init for tests and special hosts: use this connection instead of the one the drop file
// names; local says whether it is the local terminal (baud rate 0) or a remote caller.
void kit_init_with_connection(Kit& kit, std::unique_ptr<KitConnection> connection, bool local);

// Ends the run: runs the before-exit hook once, writes the drop file back, restores the terminals
// and ends the process with the errorlevel. Only a test KitSystem lets it return: from then on
// kit_ended is true, every output is dropped and every key read returns at once with nothing,
// and the door returns to its main loop, which returns.
void kit_exit(Kit& kit, int errorlevel, int hangup);
bool kit_ended(const Kit& kit);
int kit_exit_status(const Kit& kit); // the errorlevel given to kit_exit, -1 while running

// Input.
void kit_clear_input(Kit& kit);
// The next key, with no control-key synonyms; no key (Key::is_none) when there is none (wait
// false) or the run has ended.
Key kit_get_key(Kit& kit, bool wait);
// Raw input: every byte the caller sends is a character key as it came (NUL bytes are dropped),
// with no key sequences decoded; for receiving a prepared text.
void kit_set_raw_input(Kit& kit, bool raw);
// The next key within timeout_ms; false when none came (or the run has ended). Unless flags hold
// kit_input_no_control_synonyms, the WordStar keys Ctrl-E, Ctrl-X, Ctrl-S and Ctrl-D come as
// Up, Down, Left and Right.
bool kit_get_input(Kit& kit, Key& key, uint32_t timeout_ms, unsigned flags);
bool kit_carrier(Kit& kit);
// Whether a key is waiting (decoded, or its bytes there to read now), without waiting for one.
// While keys wait the kit holds its output back: the screen goes to the caller once they stop.
bool kit_input_pending(Kit& kit);

// The character set the caller's terminal has for this run (kit_init settles it); a test or a
// special host may set it afterwards.
CallerCharset kit_caller_charset(const Kit& kit);
void kit_set_caller_charset(Kit& kit, CallerCharset charset);

// Output: shown to the caller and on the local screen. The bytes are gathered and written when
// the kit next waits (for a key, or in kit_sleep), so that everything one key changes reaches the
// caller in one write; kit_flush_output writes them at once.
void kit_flush_output(Kit& kit);
void kit_clear_screen(Kit& kit);
void kit_put_string(Kit& kit, std::string_view text);
void kit_put_char(Kit& kit, uint8_t character);
// ANSI text: sent to the caller as it is when send is true; the local screen obeys it in any case.
void kit_put_emulated(Kit& kit, std::string_view ansi, bool send);
void kit_printf(Kit& kit, const char* format, ...) __attribute__((format(printf, 2, 3)));
void kit_set_attribute(Kit& kit, int attribute); // -1 = keep
void kit_set_colour(Kit& kit, int foreground, int background);
void kit_set_cursor(Kit& kit, int row, int column);
void kit_clear_to_eol(Kit& kit);
// Holds the output back until the matching kit_release_output (the pairs nest): the operations
// between change only the model, and at the release the caller gets what differs from what it
// showed before the hold, the shortest way the kit finds: rows that moved moved by the
// terminal's line operations (door_control.line_operations), then the cells that still differ.
// For a redraw of many rows of which most show what the caller has already, some elsewhere.
void kit_hold_output(Kit& kit);
void kit_release_output(Kit& kit);
// Shows a text or ANSI file; false when it cannot be opened.
bool kit_send_file(Kit& kit, const std::string& path);
// Waits, servicing the connection, the caller's time and the sysop keys; 0 yields once.
void kit_sleep(Kit& kit, uint32_t milliseconds);

// A caller's window too small for the door's screens: the caller's screen is cleared and shows
// only the message, and from then on the output operations keep the local screen model up to
// date but send the caller nothing, until kit_resume_output (or the end of the run, whose last
// screen reaches the caller again). Keys are read and taken as ever.
void kit_pause_output(Kit& kit, std::string_view message);
void kit_resume_output(Kit& kit);
bool kit_output_paused(const Kit& kit);

// What the local screen shows now: the model, 80 columns by the screen's rows, that the kit updates
// from everything it shows.
const ScreenCells& kit_screen(const Kit& kit);
// The rows of the caller's screen (door_control.screen_rows) and of the model, 2 to
// ScreenCells::max_rows: the door's settled screen length. Until it is set the model has the
// drop file's rows, or 25 when the drop file gives none. What the caller's screen is known to
// show is forgotten when the rows change.
void kit_set_screen_rows(Kit& kit, int rows);
