/*
 * Sets up the kit's state around a connection and gives access to the parts of it that other code
 * reads or changes. The constructor only stores the system functions; kit_init_with_connection
 * then attaches the connection, puts defaults into door_control, prepares key decoding and starts
 * the timers. It reads baud_rate, screen_rows and del_is_delete, so these must be set before the
 * call.
 */
#include "kit/kit.h"

#include "kit/kit_state.h"

#include "common/control_codes.h"

#include <algorithm>

namespace {

constexpr int kit_default_inactivity_seconds = 300;

} // namespace

Kit::Kit(KitSystem system) : state_(std::make_unique<KitState>(std::move(system))) {}

Kit::~Kit() = default;

const KitSystem& kit_system(const Kit& kit)
{
    return kit.state().system;
}

int64_t kit_now(Kit& kit)
{
    return kit.state().system.monotonic_ms();
}

void kit_init_with_connection(Kit& kit, std::unique_ptr<KitConnection> connection, bool local)
{
    KitState& state = kit.state();
    DoorControl& control = kit.door_control;
    state.connection = std::move(connection);
    state.local = local;
    if (local)
        control.baud_rate = 0;
    else if (control.baud_rate <= 0)
        control.baud_rate = 38400; // a remote caller of unknown speed
    // The kit's own defaults; the door overrides them after kit_init.
    control.clear_on_exit = true;
    control.inactivity_warning = "Inactivity timeout.";
    control.inactivity_seconds = kit_default_inactivity_seconds;
    // The drop file's page length until the door settles the screen's rows.
    if (control.screen_rows >= 2)
        kit_set_screen_rows(kit, control.screen_rows);
    KeyDecoderOptions keys{local, false};
    keys.cr_lf_is_enter = !local;
    if (!local && !control.del_is_delete)
        keys.erase_character = control_code::delete_character;
    state.decoder.set_options(keys);
    // One clock reading starts both counts: with now at 5000, inactivity counts from 5000 and the
    // next minute falls at 65000.
    int64_t now = kit_now(kit);
    state.last_input_ms = now;
    state.next_minute_ms = now + 60000;
    state.carrier = true;
    state.initialised = true;
    // The answer comes later, through take_window_change, so the window size may still be unknown
    // on return.
    if (!local)
        state.connection->ask_window_size();
}

CallerCharset kit_caller_charset(const Kit& kit)
{
    return kit.state().charset;
}

void kit_set_caller_charset(Kit& kit, CallerCharset charset)
{
    kit.state().charset = charset;
    // Typing gathered under the old set must not run into bytes read under the new one.
    kit.state().utf8_typing.clear();
}

bool kit_ended(const Kit& kit)
{
    return kit.state().ended;
}

int kit_exit_status(const Kit& kit)
{
    return kit.state().exit_status;
}

const ScreenCells& kit_screen(const Kit& kit)
{
    return kit.state().screen;
}

void kit_set_screen_rows(Kit& kit, int rows)
{
    KitState& state = kit.state();
    // A request for 1 row becomes 2, and door_control keeps the clamped value even when the model
    // needs no resize.
    rows = std::clamp(rows, 2, ScreenCells::max_rows);
    kit.door_control.screen_rows = rows;
    if (rows == state.screen.rows)
        return;
    cells_resize(state.screen, rows, kit.door_control.current_attribute);
    state.remote.forget_cells();
    state.remote.forget_cursor();
}
