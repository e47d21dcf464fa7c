#pragma once
// The kit's inner workings behind Kit::state(): the connection, the screen model and what the
// caller's terminal is known to show, the key decoder, the caller's clock and the end of the run.

#include "common/key_decoder.h"
#include "common/utf8_decoder.h"
#include "kit/ansi_interpreter.h"
#include "kit/command_line.h"
#include "kit/drop_file.h"
#include "kit/kit.h"
#include "kit/remote_terminal.h"

#include <array>
#include <bitset>
#include <deque>
#include <memory>
#include <optional>
#include <string>

// Output held back: the output operations change only the model and mark the cells they change
// stale (RemoteTerminal::stale), and when the hold ends the caller gets the stale cells as the
// model has them then, rows that moved meanwhile moved by the terminal's line operations.
struct HeldOutput {
    int depth = 0;              // kit_hold_output calls not yet released
    bool input_waiting = false; // the door took a key while more input was waiting
    bool active = false;        // either of the two
    // The caller's screen when the hold began: the model then, and which of its cells the caller
    // was known to show.
    ScreenCells caller;
    std::array<std::bitset<ScreenCells::columns>, ScreenCells::max_rows> known{};
};

// The drop file read at start, for the write-back at the end.
struct LoadedDropFile {
    std::string path;
    std::string bytes;
    bool whole = true; // false: bytes holds only the start of a file too large to write back
    DropFileText text;
    DropFileData data;
};

class KitState {
public:
    explicit KitState(KitSystem kit_system) : system(std::move(kit_system)) {}

    KitSystem system;
    std::unique_ptr<KitConnection> connection;
    bool initialised = false;
    bool local = true;
    CommandLineOverrides overrides;
    std::optional<LoadedDropFile> drop_file;

    // Output.
    ScreenCells screen;
    RemoteTerminal remote;
    AnsiInterpreter interpreter;
    // Bytes gathered since the last write: everything one key changes goes out in one write,
    // when the kit next waits (for a key, or in kit_sleep), at the end of the run, or when this
    // grows too large.
    std::string output;
    // While more input waits, and between kit_hold_output and kit_release_output: nothing goes
    // out for a picture that waiting keys or the rest of a redraw change again.
    HeldOutput held;
    bool output_paused = false; // kit_pause_output: the model follows, the caller gets nothing

    CallerCharset charset = CallerCharset::cp437;
    // The question of kit_probe_charset went unanswered in its time: a late answer still counts.
    bool charset_answer_due = false;

    // Input.
    Utf8Decoder utf8_typing; // a UTF-8 caller's bytes, before the key decoder
    KeyDecoder decoder;
    std::deque<Key> pending; // keys ready before anything the decoder holds
    bool carrier = true;
    bool window_changed = false; // the window_changed_hook is due at the next wait for a key

    // The caller's time.
    int64_t last_input_ms = 0;
    int64_t next_minute_ms = 0;
    int minutes_passed = 0; // whole minutes of the run so far
    // The warnings given for each limit: for the moment the limit would end the run as it was
    // when they were given, how many of kit_limit_warning_seconds have been dealt with.
    struct LimitWarnings {
        int64_t due_ms = -1;
        int given = 0;
    };
    LimitWarnings time_warnings;
    LimitWarnings inactivity_warnings;
    bool warning_shown = false; // a warning is on screen until the next key

    // The end of the run.
    bool locked_out = false; // the drop file is written back with security 0
    // Minutes -MAXTIME kept from the door: the caller still has them on the BBS, so the drop
    // file gets them back.
    int minutes_withheld = 0;
    // The caller's minutes as the drop file (or -TIMELEFT) gave them. A local run counts its time
    // against the door's own day-long limit, so its write-back starts from these.
    int caller_minutes = 0;
    bool exiting = false;
    bool ended = false;
    int exit_status = -1;
};

// Shared by the kit's parts.
// Finds and reads the drop file door_control.drop_file_path names and takes its values (the
// command line's take precedence); false when there is none.
bool kit_load_drop_file(Kit& kit);
// Writes the drop file back with the caller's time left (and security 0 after a lock-out).
void kit_write_back_drop_file(Kit& kit);
int64_t kit_now(Kit& kit);
int kit_reason_errorlevel(const Kit& kit, KitExitReason reason);
// The caller is gone (a read or a write failed): ends the run unless the door said not to.
void kit_carrier_lost(Kit& kit);
// Writes the bytes gathered (the one way output reaches the caller), then the stale cells, and
// the caller's cursor brought to the model's. A failed write, a caller who takes nothing for a
// minute, an ending signal, or the caller's time or the inactivity limit running out while the
// caller takes nothing: a lost carrier.
void kit_flush(Kit& kit);
// Sends bytes that are no part of the screen model (a message over the caller's whole screen, a
// question to the caller's terminal) at once and as they are, through the connection's encoding:
// with the same end as kit_flush when the caller takes nothing.
void kit_send_raw(Kit& kit, std::string_view bytes);
// Output held from now on (false: no longer) for waiting input.
void kit_hold_for_input(Kit& kit, bool waiting);
// What was held, added to the gathered output: rows moved, then the stale cells as the model has
// them now. The hold for input ends; one of kit_hold_output goes on afresh.
void kit_send_stale_cells(Kit& kit);
// Reads what the connection has within wait_ms into the decoder (and ticks it).
int kit_poll_connection(Kit& kit, int wait_ms); // the number of bytes read
// Bytes that came from the caller at now_ms, through the caller's character set into the key
// decoder; a character refused rings the bell (once for the bytes, and not in raw input).
void kit_take_input(Kit& kit, const uint8_t* bytes, int count, int64_t now_ms);
// The caller's time limit and inactivity; may end the run.
void kit_service_timers(Kit& kit);
// Takes the minutes that have ended off the caller's time (kit_service_timers' first step).
void kit_count_minutes(Kit& kit);
// When kit_service_timers will end the run for the caller's time or inactivity as things stand
// (the kit's clock), -1 before kit_init.
int64_t kit_timers_due_ms(Kit& kit);
// The same for each limit alone: the end of the caller's time, and the end of the inactivity
// time (-1 when there is no limit).
int64_t kit_time_up_ms(Kit& kit);
int64_t kit_inactivity_due_ms(Kit& kit);
// The limits' warnings (door_control.limit_warning_hook) that are due; may call the hook.
void kit_give_limit_warnings(Kit& kit);
// When the next of those warnings is due (the kit's clock), -1 when none is to come.
int64_t kit_next_warning_ms(Kit& kit);
