/*
 * Ties the door to the kit through hooks: functions the kit calls when a run ends, around the
 * shell, on a window change or without a drop file. The installed functions hold a reference to
 * the door, not a copy, so remove_hooks must run before the door is destroyed.
 */
#include "door/startup/exit_hooks.h"

#include "door/commands/blocks.h"
#include "door/save/drafts.h"
#include "door/save/message_save.h"
#include "door/screen/screen.h"
#include "door/screen/window_change.h"

namespace
{

void release_buffers(DoorContext& door)
{
    if (door.text.allocated())
        release_text(door.text);
    release_block_clipboard(door);
    door.censor = {};
}

} // namespace

void before_exit(DoorContext& door)
{
    // First, while the text is still held: a run that ends without a save keeps it as a draft.
    if (!door.message_saved)
        keep_draft(door);
    release_buffers(door);
    // Added with |= so that a flag set earlier, such as the one for a run without a drop file,
    // stays set.
    door.kit.door_control.disable_flags |= kit_disable_carrier;
    kit_set_colour(door.kit, 7, 0);
    kit_clear_screen(door.kit);
    if (!door.message_saved)
        remove_message_file(door.settings);
}

void before_kit_screen(DoorContext& door)
{
    kit_set_colour(door.kit, 15, 0);
    kit_clear_screen(door.kit);
}

void after_kit_screen(DoorContext& door)
{
    redraw_screen(door);
}

void install_exit_hooks(DoorContext& door)
{
    DoorControl& control = door.kit.door_control;
    control.before_exit_hook = [&door] { before_exit(door); };
    control.before_shell_hook = [&door] { before_kit_screen(door); };
    control.after_shell_hook = [&door] { after_kit_screen(door); };
    control.window_changed_hook = [&door] { follow_window_change(door); };
}

// Both callables are moved into the hook, which therefore does not depend on the caller's own
// objects still existing.
void install_no_drop_file_hook(DoorControl& control, TextPrinter print, ProcessEnder end_process)
{
    control.no_drop_file_hook = [print = std::move(print), end_process = std::move(end_process)] {
        print("\nScrivlet couldn't find drop file, program aborted.\n\n");
        end_process(1);
    };
}

void remove_hooks(DoorControl& control)
{
    control.no_drop_file_hook = {};
    control.before_exit_hook = {};
    control.before_shell_hook = {};
    control.after_shell_hook = {};
    control.window_changed_hook = {};
    // These last two are set by install_limit_warnings, and hold the door by reference as well.
    control.limit_warning_hook = {};
    control.after_warning_hook = {};
}
