#pragma once
// The commands of the commands and spellcheck layers as the main loop opens them.

#include "door/editor/editor_commands.h"

const EditorCommands& door_commands();
