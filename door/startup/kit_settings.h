#pragma once
// What the door sets in the kit around kit_init: some settings must be in place before the
// connection opens, others only after it, since kit_init puts its own defaults into them.

#include "door/context/door_context.h"

// Before kit_init: no colour escape character, the errorlevel table (kit_init's failures use it).
void prepare_kit(DoorContext& door);

// After kit_init: local or remote run (screen rows, limits, hot keys, sysop access), then the
// settings of both (no exit clear, no inactivity warning, the hooks, the errorlevel table).
void finish_kit_setup(DoorContext& door);

// The errorlevels for the kit's own ends of a run: [0] = 1 switches the table on; then start-up
// failure 1, lost carrier 0, sysop hang-up 1, time up 2, inactivity 2, sysop drop 1, no kit_exit 1.
constexpr std::array<uint8_t, 8> door_errorlevels{1, 1, 0, 1, 2, 2, 1, 1};

// Alt-J, the shell key of a local run.
constexpr uint16_t local_shell_key = 0x2400;
