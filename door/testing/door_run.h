#pragma once
// The editor as the program runs it, for tests, fuzz targets and benchmarks: the door's commands,
// then the message saved or dropped as the caller chose.

#include "door/context/door_context.h"

#include <functional>

void run_door_editor(DoorContext& door, const std::function<void()>& after_key = {});
