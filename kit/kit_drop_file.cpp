// The drop file of the run: read at kit_init, written back by kit_exit.
#include "kit/kit_state.h"

#include "kit/drop_file_search.h"
#include "kit/signal_watch.h"
#include "kit/tell_sysop.h"

#include "common/exact_file.h"
#include "common/file_io.h"

#include <algorithm>

namespace {

// Far more than any BBS writes. A larger file is read this far for its values, but never written
// back: that would cut it.
constexpr long drop_file_limit = 16L * 1024 * 1024;

bool read_candidate(Kit& kit, const DropFileCandidate& candidate, LoadedDropFile& loaded)
{
    // Once an ending signal has come, the retries of a file another process holds wait no more.
    Sleeper sleeper = [&kit](uint32_t milliseconds) {
        if (!signal_watch_triggered())
            kit.state().system.sleep_ms(milliseconds);
    };
    // A link planted in the drop file's place is no drop file: the BBS writes a plain file.
    if (!read_exact_file(candidate.path, FileAccess::read_binary, sleeper, loaded.bytes,
                         drop_file_limit + 1))
        return false;
    loaded.whole = loaded.bytes.size() <= static_cast<size_t>(drop_file_limit);
    if (!loaded.whole)
        loaded.bytes.resize(static_cast<size_t>(drop_file_limit));
    loaded.path = candidate.path;
    loaded.text = split_drop_file(loaded.bytes);
    return read_drop_file(candidate.format, loaded.text, loaded.data);
}

void take_values(Kit& kit, const LoadedDropFile& loaded)
{
    DoorControl& control = kit.door_control;
    const CommandLineOverrides& given = kit.state().overrides;
    const DropFileData& data = loaded.data;
    if (!given.baud)
        control.baud_rate = data.local ? 0 : std::max(1L, data.baud_rate);
    int node = data.node_number;
    if (data.format == DropFileFormat::dorinfo)
        node = dorinfo_node_of(loaded.path);
    if (!given.node && node > 0)
        control.node_number = node;
    if (!given.security)
        control.user_security = data.user_security;
    if (!given.time_left)
        control.minutes_left = data.minutes_left;
    control.user_number = data.user_number;
    control.screen_rows = data.screen_rows;
}

} // namespace

bool kit_load_drop_file(Kit& kit)
{
    DoorControl& control = kit.door_control;
    for (const auto& candidate :
         drop_file_candidates(control.drop_file_path, control.node_number)) {
        LoadedDropFile loaded;
        if (!read_candidate(kit, candidate, loaded))
            continue; // missing, unreadable, or without a single line
        take_values(kit, loaded);
        if (kit.state().system.wall_clock) // what a run killed while writing it back left
            remove_stale_temporaries(loaded.path, kit.state().system.wall_clock(),
                                     NameRule::name_only);
        kit.state().caller_minutes = control.minutes_left;
        control.drop_file_path = loaded.path;
        kit.state().drop_file = std::move(loaded);
        return true;
    }
    return false;
}

void kit_write_back_drop_file(Kit& kit)
{
    KitState& state = kit.state();
    if (!state.drop_file)
        return;
    LoadedDropFile& loaded = *state.drop_file;
    DropFileText text = loaded.text;
    // A remote caller's time is what is left of the door's minutes and those -MAXTIME kept back;
    // a local run's limit is the door's own, so the caller's time is what it was less the run.
    int minutes = state.local ? state.caller_minutes - state.minutes_passed
                              : kit.door_control.minutes_left + state.minutes_withheld;
    DropFileUpdate update{clamp_minutes(minutes), state.locked_out};
    update_drop_file(text, loaded.data, update);
    std::string bytes = join_drop_file(text);
    if (bytes == loaded.bytes)
        return; // nothing the kit owns has changed
    const std::string& program = kit.door_control.program_name;
    if (!loaded.whole) {
        tell_sysop(program + ": " + loaded.path + " not written back: it is larger than " +
                   std::to_string(drop_file_limit) + " bytes\n");
        return;
    }
    std::string error;
    if (!replace_exact(loaded.path, bytes, error))
        tell_sysop(program + ": could not write back " + loaded.path + ": " + error + "\n");
}
