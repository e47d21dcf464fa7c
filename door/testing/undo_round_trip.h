#pragma once
// An edit made through the main loop's keys, then taken back with Ctrl-L and made again with
// Ctrl-^, in one run of the editor: the text with the cursor mark before, after the edit, after
// the undo and after the redo.

#include "door/testing/door_fixture.h"

#include <string>
#include <vector>

struct UndoRoundTrip {
    std::string before;
    std::string edited;
    std::string undone;
    std::string redone;
};

// The edit's chunks must leave the editor in its main loop (a menu closed with Esc); a pause
// follows them, so that a message the edit shows has timed out.
UndoRoundTrip undo_round_trip(DoorFixture& fixture, const std::vector<std::string>& edit);
