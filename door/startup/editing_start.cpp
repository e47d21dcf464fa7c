/*
 * Hooks in the limit warnings first, so they already work while a draft question waits.
 */
#include "door/startup/editing_start.h"

#include "door/editor/left_out_message.h"
#include "door/startup/draft_offer.h"
#include "door/startup/limit_warnings.h"

bool start_of_editing(DoorContext& door)
{
    install_limit_warnings(door);
    tell_left_out(door, door.file_left_out, "the file");
    return offer_drafts(door);
}
