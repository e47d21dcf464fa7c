#pragma once
// The view command (Ctrl-W): redraw a garbled screen, or preview the message roughly as readers
// will see it, page by page: a short header with the subject, the addressee, the sender and the
// time, then the text with its Ctrl-A colour codes applied.

#include "door/context/door_context.h"
#include "door/editor/editor_commands.h"

#include <ctime>
#include <string>

// The preview's time line without its daylight-saving mark, e.g.
// "Time : Wed Dec 24 2025 10:00 am" (the 12-hour clock: hour 0 is 12 am, hour 12 is 12 pm).
std::string preview_time_text(const std::tm& time);

// The whole-screen preview. The caller repaints the editing screen afterwards.
void preview_message(DoorContext& door);

// Ctrl-W: the view command menu on the prompt line.
ViewResult view_command(DoorContext& door);
