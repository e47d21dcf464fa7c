#include "kit/sysop_keys.h"

#include "common/pc_key_codes.h"
#include "kit/kit_state.h"

#include <algorithm>

bool kit_hot_key_matches(uint16_t hot_key, Key key)
{
    const Key hot = key_of_bios_word(hot_key);
    return !hot.is_none() && hot == key;
}

void kit_run_shell(Kit& kit)
{
    KitState& state = kit.state();
    DoorControl& control = kit.door_control;
    if (control.before_shell_hook)
        control.before_shell_hook();
    if (state.connection)
        state.connection->suspend();
    if (state.system.run_shell)
        state.system.run_shell();
    if (state.connection)
        state.connection->resume();
    // The shell has drawn on the terminal: nothing is known of its state any more.
    state.remote = RemoteTerminal{};
    state.last_input_ms = kit_now(kit);
    if (control.after_shell_hook)
        control.after_shell_hook();
}

namespace {

bool run_time_key(Kit& kit, Key key)
{
    DoorControl& control = kit.door_control;
    if (kit_hot_key_matches(control.key_less_time, key)) {
        control.minutes_left = std::max(0, control.minutes_left - 1);
        return true;
    }
    if (kit_hot_key_matches(control.key_more_time, key)) {
        control.minutes_left = std::min(1440, control.minutes_left + 1);
        return true;
    }
    return false;
}

bool run_ending_key(Kit& kit, Key key)
{
    DoorControl& control = kit.door_control;
    if (kit_hot_key_matches(control.key_hangup, key)) {
        kit_exit(kit, kit_reason_errorlevel(kit, kit_reason_sysop_hangup), 1);
        return true;
    }
    if (kit_hot_key_matches(control.key_lockout, key)) {
        control.user_security = 0;
        kit.state().locked_out = true;
        kit_exit(kit, kit_reason_errorlevel(kit, kit_reason_sysop_hangup), 1);
        return true;
    }
    if (kit_hot_key_matches(control.key_drop, key)) {
        kit_exit(kit, kit_reason_errorlevel(kit, kit_reason_sysop_drop), 0);
        return true;
    }
    return false;
}

} // namespace

bool kit_run_sysop_key(Kit& kit, Key key)
{
    if (kit_hot_key_matches(kit.door_control.key_shell, key)) {
        kit_run_shell(kit);
        return true;
    }
    if (run_time_key(kit, key) || run_ending_key(kit, key))
        return true;
    // Chat needs a caller at the other end; in a local run the sysop is the caller. The key is
    // taken all the same, so that it never reaches the door as typing.
    return kit_hot_key_matches(kit.door_control.key_chat, key);
}
