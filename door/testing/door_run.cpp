/*
 * Runs the editor to its end, then passes its result straight to finish_message.
 */
#include "door/testing/door_run.h"

#include "door/editor/editor_loop.h"
#include "door/main/door_commands.h"
#include "door/save/message_save.h"

void run_door_editor(DoorContext& door, const std::function<void()>& after_key)
{
    finish_message(door, run_editor(door, door_commands(), after_key));
}
