/*
 * Tells the time from the context's own clock, else the kit system's, else std::time.
 */
#include "door/context/door_context.h"

std::time_t DoorContext::now() const
{
    if (wall_clock)
        return wall_clock();
    const KitSystem& system = kit_system(kit);
    return system.wall_clock ? system.wall_clock() : std::time(nullptr);
}
