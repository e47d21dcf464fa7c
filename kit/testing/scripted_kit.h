#pragma once
// A kit driven by a script, for tests: the caller's keys come from queued chunks of bytes, the
// clock is fake and only moves when the kit waits, and kit_exit records the errorlevel instead of
// ending the process. The 80 x 25 local screen model and the bytes sent to the caller can be read
// at any time.

#include "kit/kit.h"

#include <string>
#include <string_view>
#include <vector>

struct ScriptedKitOptions {
    bool local = true;          // baud rate 0; else a remote caller at 38400
    int screen_rows = 25;       // door_control.screen_rows for a remote caller
    unsigned user_security = 10;
    int minutes_left = 60;
    std::time_t start_time = 1766570400; // 2025-12-24 10:00:00 UTC
    int random_seed = 1;
    bool del_is_delete = false; // door_control.del_is_delete (-DELISDEL) before kit_init
};

class ScriptedKit {
public:
    explicit ScriptedKit(ScriptedKitOptions options = {});
    ~ScriptedKit();

    // The kit, already past kit_init with the scripted connection.
    Kit& kit() { return kit_; }

    // Queue bytes the caller types. Each call is one chunk; between two chunks the caller pauses
    // longer than the lone-ESC time, so feed("\x1b") then feed("x") gives ESC and then x. When
    // every chunk has been read, the caller hangs up (lost carrier).
    void feed(std::string_view bytes);
    // The caller stays silent this much longer before the next chunk (or the hang-up after the
    // last one): an idle caller, as the time and inactivity limits see one.
    void pause(int64_t milliseconds);
    // Queues a change of the caller's window, as a chunk of its own: when the kit reads up to it,
    // the connection reports the new size (a telnet client's NAWS, or SIGWINCH on a terminal).
    void feed_window(int rows, int columns);

    // How the caller's terminal takes output from now on: one byte per ms_per_byte milliseconds
    // of the kit's waiting (the fake clock moves by the waits); 0, the default, takes everything
    // at once; below 0 takes nothing (a caller who stopped reading).
    void set_output_pace(int64_t ms_per_byte);

    // The local screen: a row (1-based) as CP437 text, and single cells.
    std::string row(int row) const;
    uint8_t character_at(int row, int column) const;
    uint8_t attribute_at(int row, int column) const;
    int cursor_row() const;
    int cursor_column() const;

    // Everything sent to the caller so far, output the kit has gathered but not yet written
    // included (it is written first), and a way to start counting afresh.
    const std::string& sent() const;
    void clear_sent();
    // The writes the caller's terminal has taken so far (each send that took bytes).
    int writes() const;
    // The bytes sent and the writes taken when each chunk of keys began to be read, one entry a
    // chunk read so far. The kit writes everything before it waits, so what a chunk drew is what
    // went out between its entry and the next (or the end).
    const std::vector<size_t>& sent_before_chunks() const;
    const std::vector<int>& writes_before_chunks() const;
    // Whether the caller was shown the text since the last clear_sent: it went out as it is, or
    // a row of the caller's terminal (an ANSI interpreter fed with what was sent) held it after
    // a write. The kit sends only what differs from what the caller shows already.
    bool showed(std::string_view text) const;

    bool ended() const { return kit_ended(kit_); }
    int exit_status() const { return kit_exit_status(kit_); }
    int64_t now_ms() const { return now_ms_; }

private:
    // The private members are the kit's to arrange; the script is made before the kit that reads it.
    struct Script;
    class Connection; // reads the script, advancing the fake clock by the waits
    std::shared_ptr<Script> script_;
    int64_t now_ms_ = 0;
    mutable Kit kit_; // sent() writes what the kit has gathered first

};
