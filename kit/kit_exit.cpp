#include "kit/kit_state.h"

#include "kit/signal_watch.h"

int kit_reason_errorlevel(const Kit& kit, KitExitReason reason)
{
    const auto& levels = kit.door_control.errorlevels;
    if (levels[0] != 0)
        return levels[static_cast<size_t>(reason)];
    return static_cast<int>(reason); // the kit's own table: the reason's number
}

void kit_carrier_lost(Kit& kit)
{
    KitState& state = kit.state();
    state.carrier = false;
    state.output.clear();
    if (state.exiting || state.ended)
        return;
    // SIGTERM and SIGHUP end the run like a hang-up, even when the door ignores the carrier.
    if ((kit.door_control.disable_flags & kit_disable_carrier) && !signal_watch_triggered())
        return;
    kit_exit(kit, kit_reason_errorlevel(kit, kit_reason_carrier_lost), 0);
}

namespace {

// What the kit itself leaves on a local terminal: the door's hook has cleared the screens.
void leave_local_terminal(Kit& kit)
{
    KitState& state = kit.state();
    if (!state.local || !state.carrier || !state.connection)
        return;
    state.output += kit.door_control.clear_on_exit ? "\x1b[0m\x1b[2J\x1b[H" : "\x1b[0m\x1b[H";
    kit_flush(kit);
}

} // namespace

void kit_exit(Kit& kit, int errorlevel, int hangup)
{
    KitState& state = kit.state();
    if (state.exiting || state.ended)
        return;
    state.exiting = true;
    state.output_paused = false; // the run's last screen reaches the caller
    if (kit.door_control.before_exit_hook)
        kit.door_control.before_exit_hook();
    kit_flush(kit);
    kit_write_back_drop_file(kit);
    leave_local_terminal(kit);
    if (hangup && state.connection)
        state.connection->hang_up();
    state.exit_status = errorlevel & 0xFFFF;
    state.ended = true;
    state.connection.reset(); // gives the terminal its settings back
    if (state.system.exit_process)
        state.system.exit_process(state.exit_status);
}
