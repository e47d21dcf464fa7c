// kit_init: the drop file, the connection it names, the signals.
#include "kit/kit_state.h"

#include "kit/connections.h"
#include "kit/signal_watch.h"
#include "kit/utf8_keyboard.h"

void kit_init(Kit& kit)
{
    signal_watch_install();
    DoorControl& control = kit.door_control;
    bool local = control.force_local || (control.disable_flags & kit_disable_drop_file);
    if (local) {
        bool utf8 = locale_is_utf8();
        kit_init_with_connection(kit, make_local_terminal_connection(utf8), true);
        kit.state().decoder.set_options(KeyDecoderOptions{true, !utf8});
        return;
    }
    kit_init_with_connection(kit, make_stdio_connection(), false);
}
