/*
 * Records the text after every key of one run and picks out the last three states.
 */
#include "door/testing/undo_round_trip.h"

#include "common/control_codes.h"

UndoRoundTrip undo_round_trip(DoorFixture& fixture, const std::vector<std::string>& edit)
{
    UndoRoundTrip trip;
    trip.before = fixture.marked_text();
    std::vector<std::string> states;
    fixture.after_key = [&](int) { states.push_back(fixture.marked_text()); };
    fixture.feed(edit);
    fixture.idle(3000);
    fixture.feed({"\x0c", std::string(1, static_cast<char>(control_code::ctrl_caret))});
    fixture.run();
    // The hook refers to the local states and must not outlive them.
    fixture.after_key = nullptr;
    if (states.size() >= 3) {
        // The ignored idle keys leave the text as the edit left it.
        trip.edited = states[states.size() - 3];
        trip.undone = states[states.size() - 2];
        trip.redone = states.back();
    }
    return trip;
}
