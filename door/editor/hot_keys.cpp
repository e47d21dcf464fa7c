/*
 * Turns the sysop's chat and shell keys on from saved codes and off with 0.
 */
#include "door/editor/hot_keys.h"

void hot_keys_on(DoorContext& door)
{
    door.kit.door_control.key_chat = door.saved_key_chat;
    door.kit.door_control.key_shell = door.saved_key_shell;
}

void hot_keys_off(DoorContext& door)
{
    door.kit.door_control.key_chat = 0;
    door.kit.door_control.key_shell = 0;
}
